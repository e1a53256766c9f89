#include "ProgramMain.h"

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

int ProgramMain::run(int argc, char *argv[], const std::function<void(TFrmPrincipalRS &)> &shown)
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
    return start.run([&mainForm, &mainWindowData, &shown] {
        mainForm = std::make_unique<TFrmPrincipalRS>(mainWindowData);
        mainForm->show();
        if (shown)
            shown(*mainForm);
    });
}
