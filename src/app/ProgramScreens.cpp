#include "ProgramScreens.h"

#include "licitacon/TfrmGeraArquivoTXTLicitaCon.h"
#include "pad/screens/TFrmCadastro.h"
#include "pad/screens/TFrmParametros.h"
#include "pad/screens/TfrmGeraArquivoTXT.h"
#include "reports/screens/TFrmRelEnsino.h"
#include "reports/screens/TFrmRelSaude.h"
#include "shell/ModuleCatalog.h"
#include "shell/TFrmCadastroMaterial.h"
#include "shell/TFrmNumContabil.h"
#include "shell/TFrmRelacionaEntUniOrcam.h"
#include "shell/TFrmRelacionaRecUniOrcam.h"
#include "shell/TFrmRelacionaUniOrcam.h"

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
}
