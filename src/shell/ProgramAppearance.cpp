#include "ProgramAppearance.h"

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

// The faces are read from where their package installs them, not through the system's font
// configuration, which does not list that folder.
void ProgramAppearance::loadTahoma()
{
    const QString folderPath = QStringLiteral(ZOBRIA_TAHOMA_DIR);
    if (folderPath.isEmpty())
        return;
    const QDir folder(folderPath);
    for (const QString &file : {QStringLiteral("tahoma.ttf"), QStringLiteral("tahomabd.ttf")}) {
        if (folder.exists(file))
            QFontDatabase::addApplicationFont(folder.filePath(file));
    }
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
}
