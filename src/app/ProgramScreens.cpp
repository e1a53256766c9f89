#include "ProgramScreens.h"

#include "licitacon/TfrmGeraArquivoTXTLicitaCon.h"
#include "pad/screens/TFrmCadastro.h"
#include "pad/screens/TFrmParametros.h"
#include "pad/screens/TfrmGeraArquivoTXT.h"
#include "platform/report/ImprimeRelatorio.h"
#include "reports/screens/AnexoDialogsLC101.h"
#include "reports/screens/TFrmAnexo4.h"
#include "reports/screens/TFrmAnexosLC101.h"
#include "reports/screens/TFrmRGF01_ENTE.h"
#include "reports/screens/TFrmRGFDispCaixa.h"
#include "reports/screens/TFrmRGF_DividaConsolidada.h"
#include "reports/screens/TFrmRGF_Garantia.h"
#include "reports/screens/TFrmRGF_OperCredito.h"
#include "reports/screens/TFrmRGF_Restos.h"
#include "reports/screens/TFrmRREO_RCL_Anexo3.h"
#include "reports/screens/TFrmRelEnsino.h"
#include "reports/screens/TFrmRelOutros.h"
#include "reports/screens/TFrmRelSaude.h"
#include "shell/ModuleCatalog.h"
#include "shell/TFrmCadastroMaterial.h"
#include "shell/TFrmNumContabil.h"
#include "shell/TFrmRelacionaEntUniOrcam.h"
#include "shell/TFrmRelacionaRecUniOrcam.h"
#include "shell/TFrmRelacionaUniOrcam.h"
#include "shell/Tdm.h"

// The dialogs of the LC 101 menu's rows; a form not registered here opens the placeholder.
AnexoDialogsLC101 ProgramScreens::anexosLC101()
{
    using Form = AnexoDialogsLC101::Form;
    AnexoDialogsLC101 dialogs;
    dialogs.registerDialog(Form::TFrmRREO_RCL_Anexo3,
                           [](QWidget *parent) { return new TFrmRREO_RCL_Anexo3(*dm, parent); });
    dialogs.registerDialog(Form::TFrmAnexo4, [](QWidget *parent) {
        return new TFrmAnexo4(*dm, ImprimeRelatorio, parent);
    });
    dialogs.registerDialog(Form::TFrmRGF01_ENTE,
                           [](QWidget *parent) { return new TFrmRGF01_ENTE(*dm, parent); });
    dialogs.registerDialog(Form::TFrmRGFDispCaixa,
                           [](QWidget *parent) { return new TFrmRGFDispCaixa(*dm, parent); });
    dialogs.registerDialog(Form::TFrmRGF_DividaConsolidada, [](QWidget *parent) {
        return new TFrmRGF_DividaConsolidada(*dm, parent);
    });
    dialogs.registerDialog(Form::TFrmRGF_Garantia,
                           [](QWidget *parent) { return new TFrmRGF_Garantia(*dm, parent); });
    dialogs.registerDialog(Form::TFrmRGF_OperCredito,
                           [](QWidget *parent) { return new TFrmRGF_OperCredito(*dm, parent); });
    dialogs.registerDialog(Form::TFrmRGF_Restos,
                           [](QWidget *parent) { return new TFrmRGF_Restos(*dm, parent); });
    return dialogs;
}

void ProgramScreens::registerAll()
{
    using Module = ModuleCatalog::Module;
    ModuleCatalog::setFactory(Module::TfrmGeraArquivoTXT, [] { return new TfrmGeraArquivoTXT; });
    ModuleCatalog::setFactory(Module::TfrmGeraArquivoTXTLicitaCon,
                              [] { return new TfrmGeraArquivoTXTLicitaCon; });
    ModuleCatalog::setFactory(Module::TFrmCadastro, [] { return new TFrmCadastro; });
    ModuleCatalog::setFactory(Module::TFrmParametros, [] { return new TFrmParametros; });
    ModuleCatalog::setFactory(Module::TFrmCadastroMaterial,
                              [] { return new TFrmCadastroMaterial; });
    ModuleCatalog::setFactory(Module::TFrmRelacionaEntUniOrcam,
                              [] { return new TFrmRelacionaEntUniOrcam; });
    ModuleCatalog::setFactory(Module::TFrmRelacionaRecUniOrcam,
                              [] { return new TFrmRelacionaRecUniOrcam; });
    ModuleCatalog::setFactory(Module::TFrmRelacionaUniOrcam,
                              [] { return new TFrmRelacionaUniOrcam; });
    ModuleCatalog::setFactory(Module::TFrmNumContabil, [] { return new TFrmNumContabil; });
    ModuleCatalog::setFactory(Module::TFrmRelEnsino, [] { return new TFrmRelEnsino; });
    ModuleCatalog::setFactory(Module::TFrmRelSaude, [] { return new TFrmRelSaude; });
    ModuleCatalog::setFactory(Module::TFrmRelOutros, [] { return new TFrmRelOutros; });
    ModuleCatalog::setFactory(Module::TFrmAnexosLC101,
                              [] { return new TFrmAnexosLC101(anexosLC101()); });
}
