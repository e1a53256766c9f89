// The main of the start tests: the same as the shared test main, but with the program's own
// application object, so that exceptions leaving an event handler reach the global handler
// exactly as in the program.
#include "TestMain.h"

#include "shell/ZobriaApplication.h"

int main(int argc, char *argv[])
{
    return runTests<ZobriaApplication>(
            argc, argv, [] { QApplication::setApplicationName(QStringLiteral("ZOBRIA")); });
}
