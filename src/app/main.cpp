#include "DataModuleMainWindowData.h"
#include "ProgramScreens.h"
#include "ProgramStart.h"

#include "shell/ProgramAppearance.h"
#include "shell/ProgramFolder.h"
#include "shell/TFrmPrincipalRS.h"
#include "shell/ZobriaApplication.h"

#include "platform/db/EmbeddedEngineFolder.h"
#include "platform/ui/MessageBoxSink.h"
#include "platform/ui/MessageSinkScope.h"

#include <memory>

int main(int argc, char *argv[])
{
    ProgramAppearance::useBrazilianDates();
    ZobriaApplication app(argc, argv);
    EmbeddedEngineFolder::useBeside(ProgramFolder::path());
    QApplication::setApplicationName(QStringLiteral("ZOBRIA"));
    QApplication::setApplicationVersion(QStringLiteral(ZOBRIA_VERSION));
    MessageBoxSink messageBoxes;
    MessageSinkScope messages(messageBoxes);

    ProgramAppearance::apply(app);
    ProgramScreens::registerAll();
    ProgramStart start;
    DataModuleMainWindowData mainWindowData;
    std::unique_ptr<TFrmPrincipalRS> mainForm;
    return start.run([&mainForm, &mainWindowData] {
        mainForm = std::make_unique<TFrmPrincipalRS>(mainWindowData);
        mainForm->show();
    });
}
