#include "SampleMunicipality.h"

#include "SampleAnnexes.h"
#include "SampleCapitalExpenses.h"
#include "SampleCouncillorsPay.h"
#include "SampleFiscal.h"
#include "SampleKeyRanges.h"
#include "SamplePreviousYearFiles.h"
#include "SampleRreoRs.h"

#include "shell/AccountingDatabase.h"

#include "platform/db/Connection.h"
#include "platform/db/EmbeddedEngineFolder.h"
#include "platform/db/ScriptRunner.h"
#include "platform/ini/IniFile.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <stdexcept>

#include <unistd.h>

namespace {

const char *const cityFolder = "VESKA_8/Cidades/SANTA_CLARA/";
const char *const programName = "zobria";
const char *const pcaspFolder = "VESKA_8/QUIMEL/";

QString withSlash(const QString &folder)
{
    return folder.endsWith(u'/') ? folder : folder + u'/';
}

QByteArray fileContents(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("Cannot read " + path.toStdString());
    return file.readAll();
}

void writeIni(const QString &path, const QString &section,
              const std::initializer_list<std::pair<QString, QString>> &keys)
{
    IniFile ini(path);
    for (const auto &[key, value] : keys) {
        if (!ini.WriteString(section, key, value))
            throw std::runtime_error("Cannot write " + path.toStdString());
    }
}

void makeFolder(const QString &folder)
{
    if (!QDir().mkpath(folder))
        throw std::runtime_error("Cannot create " + folder.toStdString());
}

} // namespace

SampleMunicipality::SampleMunicipality(const QString &folder, const QString &schemaScript,
                                       const QString &demoFolder)
    : m_folder(withSlash(QFileInfo(folder).absoluteFilePath()))
    , m_schemaScript(schemaScript)
    , m_demoFolder(withSlash(demoFolder))
    , m_database(schemaScript, demoFolder)
{ }

SampleMunicipality::Result SampleMunicipality::build(const SampleScale &scale, OlderBuild older)
{
    if (const std::optional<QString> refusal = SampleKeyRanges::refusal(scale))
        throw std::invalid_argument(refusal->toStdString());
    const QString stamp = buildStamp(scale);
    if (isBuilt(stamp))
        return Result::UpToDate;
    if (older == OlderBuild::Keep && QFile::exists(stampFile()))
        return Result::OlderKept;
    removeOldBuild();
    try {
        buildAnew(scale, stamp);
    } catch (...) {
        // Neither a database nor a year of the sample stays half built.
        removeOldBuild();
        throw;
    }
    return Result::Built;
}

void SampleMunicipality::buildAnew(const SampleScale &scale, const QString &stamp)
{
    makeFolder(dataFolder());
    const QString year = createYear(scale, 0);
    // The year before is closed: all its months are booked.
    SampleScale closedYear = scale;
    closedYear.months = 12;
    const QString previousYear = createYear(closedYear, 1);
    createPcasp();
    writeVeskaIni(year);
    writeKovalParamIni(year);
    SamplePreviousYearFiles(databasePath(previousYear), previousYear)
            .write(previousYearFolder(), m_folder);
    QFile stampOut(stampFile());
    if (!stampOut.open(QIODevice::WriteOnly) || stampOut.write(stamp.toUtf8()) < 0
        || !stampOut.flush())
        throw std::runtime_error("Cannot write " + stampFile().toStdString());
}

// The year comes from the data script, so the file is named once it is known.
QString SampleMunicipality::createYear(const SampleScale &scale, int yearsBack) const
{
    const QString newDatabase = dataFolder() + QStringLiteral("NEW.FDB");
    const QString year = m_database.create(newDatabase, scale, yearsBack);
    {
        Connection connection(AccountingDatabase::parameters(newDatabase));
        ScriptRunner runner(connection);
        for (const QString &script : SampleFiscal::dataScripts())
            runner.runFile(m_demoFolder + script);
        SampleFiscal(connection, year.toInt()).insert(scale);
        SampleRreoRs(connection, year.toInt()).insert(scale);
        SampleCapitalExpenses(connection, year.toInt(), scale.months).insert();
        SampleCouncillorsPay(connection, year.toInt(), scale.months).insert();
        SampleAnnexes(connection).insert();
    }
    makeFolder(yearFolder(year));
    if (!QFile::rename(newDatabase, databasePath(year)))
        throw std::runtime_error("Cannot move the database to " + databasePath(year).toStdString());
    return year;
}

// The national chart's database, in the shared definitions folder where the program looks for
// it.
void SampleMunicipality::createPcasp() const
{
    makeFolder(m_folder + QString::fromLatin1(pcaspFolder));
    Connection connection(AccountingDatabase::parameters(pcaspPath(), QStringLiteral("WIN1252")));
    DatabaseCreateOptions options;
    options.forcedWrites = ForcedWrites::Off;
    connection.createDatabase(options);
    ScriptRunner runner(connection);
    runner.runFile(pcaspSchemaScript());
    runner.runFile(m_demoFolder + QStringLiteral("pcasp.sql"));
}

QString SampleMunicipality::pcaspPath() const
{
    return m_folder + QString::fromLatin1(pcaspFolder) + QStringLiteral("TCE_PCASP.FDB");
}

QString SampleMunicipality::pcaspSchemaScript() const
{
    return QFileInfo(m_schemaScript).absolutePath() + QStringLiteral("/pcasp.sql");
}

bool SampleMunicipality::placeProgram(const QString &programFile) const
{
    placeEngineFolder(QFileInfo(programFile).absolutePath());
    const QString target = m_folder + QString::fromLatin1(programName);
    QFile::remove(target);
    // A symbolic link would not do: the program finds its folder through the resolved path of
    // its executable, which must be this folder.
    if (::link(QFile::encodeName(programFile).constData(), QFile::encodeName(target).constData())
        == 0)
        return true;
    return QFile::copy(programFile, target);
}

// The embedded engine's settings that the program reads beside itself (shared databases).
void SampleMunicipality::placeEngineFolder(const QString &programFolder) const
{
    const QString target = EmbeddedEngineFolder::beside(m_folder);
    QFile::remove(target);
    const QString source = EmbeddedEngineFolder::beside(programFolder);
    if (QFileInfo(source).isDir())
        QFile::link(source, target);
}

QString SampleMunicipality::dataFolder() const
{
    return m_folder + QString::fromLatin1(cityFolder);
}

QString SampleMunicipality::yearFolder(const QString &year) const
{
    return dataFolder() + QStringLiteral("ARQ") + year + u'/';
}

QString SampleMunicipality::databasePath(const QString &year) const
{
    return yearFolder(year) + QStringLiteral("VESKA") + year + QStringLiteral(".FDB");
}

QString SampleMunicipality::buildStamp(const SampleScale &scale) const
{
    QCryptographicHash hash(QCryptographicHash::Sha1);
    hash.addData(fileContents(m_schemaScript));
    for (const QString &script : SampleDatabase::dataScripts() + SampleFiscal::dataScripts()
                                         + QStringList {QStringLiteral("pcasp.sql")})
        hash.addData(fileContents(m_demoFolder + script));
    hash.addData(fileContents(pcaspSchemaScript()));
    // A rebuilt builder may lay the sample out differently.
    hash.addData(QFileInfo(QCoreApplication::applicationFilePath())
                         .lastModified()
                         .toString(Qt::ISODateWithMs)
                         .toUtf8());
    return scale.key() + u' ' + QString::fromLatin1(hash.result().toHex());
}

bool SampleMunicipality::isBuilt(const QString &stamp) const
{
    QFile file(stampFile());
    return file.open(QIODevice::ReadOnly) && QString::fromUtf8(file.readAll()) == stamp;
}

void SampleMunicipality::removeOldBuild() const
{
    QFile::remove(stampFile());
    QFile::remove(m_folder + QStringLiteral("VESKA.INI"));
    QDir(m_folder + QStringLiteral("VESKA_8")).removeRecursively();
}

void SampleMunicipality::writeVeskaIni(const QString &year) const
{
    writeIni(m_folder + QStringLiteral("VESKA.INI"), QStringLiteral("VESKA"),
             {{QStringLiteral("Ano"), year}, {QStringLiteral("Caminho_Base_Dados"), dataFolder()}});
}

void SampleMunicipality::writeKovalParamIni(const QString &year) const
{
    const QString output = m_folder + QStringLiteral("PAD/");
    makeFolder(output);
    makeFolder(previousYearFolder());
    writeIni(yearFolder(year) + QStringLiteral("KOVALPARAM.INI"), QStringLiteral("KOVAL"),
             {{QStringLiteral("CAMINHO"), output},
              {QStringLiteral("CAMINHO_ANT"), previousYearFolder()},
              {QStringLiteral("GERAPADPOR"), QStringLiteral("ENTIDADE")}});
    // Annex V's parameters as the "Outros" screen keeps them.
    writeIni(yearFolder(year) + QStringLiteral("KOVALPARAM.INI"), QStringLiteral("ANEXO_5"),
             {{QStringLiteral("HABITANTES"), QStringLiteral("8500")},
              {QStringLiteral("QUADRO1_A"),
               QStringLiteral("25322,25;").repeated(12) + QStringLiteral("25322,25;")},
              {QStringLiteral("QUADRO1_C"),
               QStringLiteral("4500,00;").repeated(12) + QStringLiteral("4500,00;")}});
}

QString SampleMunicipality::previousYearFolder() const
{
    return m_folder + QStringLiteral("PAD_ANT/");
}

QString SampleMunicipality::stampFile() const
{
    return m_folder + QStringLiteral("sample.stamp");
}
