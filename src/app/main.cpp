#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ZOBRIA"));
    QApplication::setApplicationVersion(QStringLiteral(ZOBRIA_VERSION));
    return 0;
}
