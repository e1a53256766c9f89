#include "platform/report/ReportTypeface.h"

#include <QDir>
#include <QFontDatabase>

namespace {

const QString requestedFamily = QStringLiteral("Arial");

// Regular, bold, italic and bold italic, so that no style is synthesised from another face.
QString loadFaces()
{
    const QString folderPath = QStringLiteral(ZOBRIA_REPORT_FACE_DIR);
    QString family;
    if (folderPath.isEmpty())
        return family;
    const QDir folder(folderPath);
    for (const char *file : {"LiberationSans-Regular.ttf", "LiberationSans-Bold.ttf",
                             "LiberationSans-Italic.ttf", "LiberationSans-BoldItalic.ttf"}) {
        const int id = QFontDatabase::addApplicationFont(folder.filePath(QLatin1String(file)));
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        if (family.isEmpty() && !families.isEmpty())
            family = families.first();
    }
    return family;
}

} // namespace

QString ReportTypeface::loadedFamily()
{
    static const QString family = loadFaces();
    return family;
}

QString ReportTypeface::resolve(const QString &family)
{
    if (family.compare(requestedFamily, Qt::CaseInsensitive) != 0 || loadedFamily().isEmpty())
        return family;
    return loadedFamily();
}
