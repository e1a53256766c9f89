#include "ProgramStart.h"

#include "shell/ZobriaApplication.h"

#include "platform/ui/MessageBoxSink.h"
#include "platform/ui/MessageSinkScope.h"

#include <QMainWindow>

#include <memory>

int main(int argc, char *argv[])
{
    ZobriaApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ZOBRIA"));
    QApplication::setApplicationDisplayName(QStringLiteral("ZOBRIA"));
    QApplication::setApplicationVersion(QStringLiteral(ZOBRIA_VERSION));
    MessageBoxSink messageBoxes;
    MessageSinkScope messages(messageBoxes);

    ProgramStart start;
    std::unique_ptr<QMainWindow> mainForm;
    return start.run([&mainForm] {
        mainForm = std::make_unique<QMainWindow>();
        mainForm->setWindowTitle(QStringLiteral("Tribunal de Contas do Estado do Kovalia"));
        mainForm->show();
    });
}
