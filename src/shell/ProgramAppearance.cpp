#include "ProgramAppearance.h"

#include "CatalogueTranslator.h"

#include <QApplication>
#include <QDir>
#include <QFont>
#include <QFontDatabase>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace {

const QString tahoma = QStringLiteral("Tahoma");
constexpr int formPointSize = 8;

} // namespace

void ProgramAppearance::apply(QApplication &app)
{
    loadTahoma();
    substituteMissingTahoma();
    QApplication::setFont(QFont(tahoma, formPointSize));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/shell/zobria.png")));
    useBrazilianPortuguese(app);
}

bool ProgramAppearance::hasTahoma()
{
    return QFontDatabase::families().contains(tahoma);
}

// The face is read from where its package installs it, not through the system's font
// configuration, which does not list that folder. Only the regular face: the package's bold
// file draws at regular weight at the forms' sizes, while Qt's emboldening of the regular face
// shows bold captions as bold.
void ProgramAppearance::loadTahoma()
{
    const QString folder = QStringLiteral(ZOBRIA_TAHOMA_DIR);
    if (!folder.isEmpty())
        QFontDatabase::addApplicationFont(QDir(folder).filePath(QStringLiteral("tahoma.ttf")));
}

// Without the package, the condensed face of the desktop's usual font keeps the captions
// within the widths they were drawn for.
void ProgramAppearance::substituteMissingTahoma()
{
    if (hasTahoma())
        return;
    QFont::insertSubstitutions(tahoma, {QStringLiteral("DejaVu Sans Condensed"),
                                        QStringLiteral("Liberation Sans Narrow")});
}

// Qt's dialogs and standard buttons: their texts from Qt's own translation, their dates and
// numbers in the Brazilian way. The program's own texts and formats do not depend on either.
void ProgramAppearance::useBrazilianPortuguese(QApplication &app)
{
    const QLocale brazil(QLocale::Portuguese, QLocale::Brazil);
    QLocale::setDefault(brazil);
    auto *translator = new QTranslator(&app);
    if (translator->load(brazil, QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(translator);
    else
        delete translator;
    // Installed last, it is asked first: the texts Qt's catalogue lacks.
    auto *ownTexts = new CatalogueTranslator(&app);
    if (ownTexts->loadCatalogue(QStringLiteral(":/shell/zobria_pt_BR.ts")))
        QApplication::installTranslator(ownTexts);
    else
        delete ownTexts;
}

// Qt's dialogs show dates (the folder dialog's "modified" column) in the system's date format,
// which Qt reads from the environment once, when the application object is made.
void ProgramAppearance::useBrazilianDates()
{
    qputenv("LC_TIME", "pt_BR.UTF-8");
}
