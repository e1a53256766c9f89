#pragma once

class QApplication;

// How every window of the program looks, set once at start before the first window: the forms
// are laid out for Tahoma 8, so that face (a metric-compatible one from the fonts-wine package)
// is the application's font; the program has an icon of its own for every window; and Qt's own
// dialogs and standard buttons speak Brazilian Portuguese. The translator belongs to the
// application object.
class ProgramAppearance
{
public:
    static void apply(QApplication &app);
    // Before the application object exists: the dates of Qt's dialogs in the Brazilian form.
    static void useBrazilianDates();

    // True when the Tahoma face is registered with the application, not a substitute.
    static bool hasTahoma();

private:
    static void loadTahoma();
    static void substituteMissingTahoma();
    static void useBrazilianPortuguese(QApplication &app);
};
