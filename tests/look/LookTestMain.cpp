// The main of the look tests: the shared test main, with the program's fonts, icon and Qt
// translation applied as the program applies them at start.
#include "TestMain.h"

#include "shell/ProgramAppearance.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    return runTests<QApplication>(argc, argv, [] { ProgramAppearance::apply(*qApp); });
}
