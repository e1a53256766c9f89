// The main of the look tests: the shared test main, with the program's fonts, icon and Qt
// translation applied as the program applies them at start, and the flat look its main window
// gives every window, so that a window looks the same whichever test shows it first.
#include "TestMain.h"

#include "shell/ProgramAppearance.h"

#include "controls/TEvXPStyle.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    ProgramAppearance::useBrazilianDates();
    return runTests<QApplication>(argc, argv, [] {
        ProgramAppearance::apply(*qApp);
        TEvXPStyle::install()->setSkipTag(99);
    });
}
