// Another program's window that takes the focus, as a message of another program does: shown at
// the position and size given, it asks for the focus and prints "focado" once it has it, then
// stays until it is ended. Usage: zobria_focus_taking_window <x> <y> <width> <height>

#include <QApplication>
#include <QLabel>
#include <QTimer>

#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    if (argc < 5)
        return 2;
    QLabel window(QStringLiteral("Outra janela"));
    window.setWindowTitle(QStringLiteral("Outra janela"));
    window.setGeometry(QString::fromLatin1(argv[1]).toInt(), QString::fromLatin1(argv[2]).toInt(),
                       QString::fromLatin1(argv[3]).toInt(), QString::fromLatin1(argv[4]).toInt());
    window.show();
    window.activateWindow();
    QTimer watcher;
    QObject::connect(&watcher, &QTimer::timeout, [&watcher, &window] {
        if (!window.isActiveWindow())
            return;
        watcher.stop();
        std::printf("focado\n");
        std::fflush(stdout);
    });
    watcher.start(20);
    return QApplication::exec();
}
