// Builds an installation of the accounting product from the fixture scripts so that the program
// can be opened while there is no sample municipality:
//     zobria_fixture_installation_tool <program folder> <data root>
// writes VESKA.INI (year 2019, local mode) into the program folder and creates the database of
// 2019 under the data root unless it exists.
#include "FixtureInstallation.h"

#include "platform/db/DatabaseError.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 3) {
        QTextStream(stderr)
                << "usage: zobria_fixture_installation_tool <program folder> <data root>\n";
        return 2;
    }
    try {
        FixtureInstallation installation(arguments.at(1), arguments.at(2),
                                         QStringLiteral(ZOBRIA_FIXTURES_DIR),
                                         FixtureInstallation::Databases::Keep);
        installation.setIniValue(QStringLiteral("ano"), QStringLiteral("2019"));
        const QString database
                = installation.dataFolder() + QStringLiteral("ARQ2019/VESKA2019.FDB");
        if (!QFileInfo::exists(database))
            installation.createYearDatabase(QStringLiteral("2019"), {QStringLiteral("basic.sql")});
    } catch (const DatabaseError &error) {
        QTextStream(stderr) << "Creating the fixture database failed: " << error.message() << '\n';
        return 1;
    }
    return 0;
}
