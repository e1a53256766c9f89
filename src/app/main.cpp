#include "DataModuleMainWindowData.h"
#include "ProgramStart.h"

#include "licitacon/TfrmGeraArquivoTXTLicitaCon.h"
#include "pad/screens/TfrmGeraArquivoTXT.h"
#include "shell/ModuleCatalog.h"
#include "shell/ProgramAppearance.h"
#include "shell/ProgramFolder.h"
#include "shell/TFrmPrincipalRS.h"
#include "shell/ZobriaApplication.h"

#include "platform/db/EmbeddedEngineFolder.h"
#include "platform/ui/MessageBoxSink.h"
#include "platform/ui/MessageSinkScope.h"

#include <memory>

namespace {

// The screens the side bar opens; a module without one opens a placeholder.
void registerScreens()
{
    ModuleCatalog::setFactory(ModuleCatalog::Module::TfrmGeraArquivoTXT,
                              [] { return new TfrmGeraArquivoTXT; });
    ModuleCatalog::setFactory(ModuleCatalog::Module::TfrmGeraArquivoTXTLicitaCon,
                              [] { return new TfrmGeraArquivoTXTLicitaCon; });
}

} // namespace

int main(int argc, char *argv[])
{
    ZobriaApplication app(argc, argv);
    EmbeddedEngineFolder::useBeside(ProgramFolder::path());
    QApplication::setApplicationName(QStringLiteral("ZOBRIA"));
    QApplication::setApplicationVersion(QStringLiteral(ZOBRIA_VERSION));
    MessageBoxSink messageBoxes;
    MessageSinkScope messages(messageBoxes);

    ProgramAppearance::apply(app);
    registerScreens();
    ProgramStart start;
    DataModuleMainWindowData mainWindowData;
    std::unique_ptr<TFrmPrincipalRS> mainForm;
    return start.run([&mainForm, &mainWindowData] {
        mainForm = std::make_unique<TFrmPrincipalRS>(mainWindowData);
        mainForm->show();
    });
}
