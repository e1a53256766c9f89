/*
 * Writes the previous year's December PAD files by running the program's own PAD generation on
 * that year's database. writeFor() opens a connection and runs December with the owner's items
 * into the folder. writeBvmovAnt() then reuses the connection to export BVMOVANT and write the
 * bimonthly trial balances into folder/BALANCETES. The December run has to come first, since
 * BVER_ENC_12.TXT is copied from the BVER_ENC.txt it writes. write() is writeFor() for entity 1.
 */
#include "SamplePreviousYearFiles.h"

#include "SamplePadRun.h"

#include "pad/PadFileItems.h"
#include "pad/PadRunValidation.h"
#include "pad/SilentPadRunObserver.h"
#include "pad/previous_year/BvmovAntWriters.h"
#include "shell/AccountingDatabase.h"

#include "platform/db/Connection.h"

#include <QDate>
#include <QDir>
#include <QFile>

#include <stdexcept>

namespace {

PadRunSettings decemberOf(GeraPadPor mode, int code, const QString &year, const QString &folder)
{
    // The December settings check the spending, revenue and trial-balance items and the register
    // files; month 12 makes the period 01/12 to 31/12 of year.
    return SamplePadRun::settingsFor(mode, code, year, 12, folder,
                                     {PadItem::EMPENHO, PadItem::LIQUIDAC, PadItem::PAGAMENT,
                                      PadItem::BAL_REC, PadItem::RECEITA, PadItem::BVER_ENC,
                                      PadItem::ORGAO, PadItem::UNIORCAM, PadItem::FUNCAO,
                                      PadItem::SUBFUNC, PadItem::PROGRAMA, PadItem::PROJATIV,
                                      PadItem::RUBRICA});
}

void moveFile(const QString &from, const QString &to)
{
    // The target is removed first because QFile::rename does not replace an existing file; a
    // rename that still fails throws.
    QFile::remove(to);
    if (!QFile::rename(from, to))
        throw std::runtime_error("Cannot move " + from.toStdString());
}

} // namespace

SamplePreviousYearFiles::SamplePreviousYearFiles(const QString &databasePath, const QString &year)
    : m_databasePath(databasePath)
    , m_year(year)
{ }

void SamplePreviousYearFiles::write(const QString &folder, const QString &logFolder) const
{
    writeFor(GeraPadPor::Entidade, 1, folder, logFolder);
}

void SamplePreviousYearFiles::writeFor(GeraPadPor mode, int code, const QString &folder,
                                       const QString &logFolder) const
{
    Connection connection(AccountingDatabase::parameters(m_databasePath));
    // The run's findings are dropped here; only a failed validation throws.
    SamplePadRun::run(connection, decemberOf(mode, code, m_year, folder), logFolder);
    writeBvmovAnt(connection, mode, code, folder, logFolder);
}

// The export of the closed year's movements, and in a subfolder the trial balances of its
// bimesters (BAL_VER of February to October, BVER_ENC of December) that the BVMOVANT screen
// builds the same movements from.
void SamplePreviousYearFiles::writeBvmovAnt(Connection &connection, GeraPadPor mode, int code,
                                            const QString &folder, const QString &logFolder) const
{
    SilentPadRunObserver observer;
    // The December settings are validated again to get a run for the BVMOVANT exporter; path is
    // passed to it and not used afterwards.
    const PadValidation december = PadRunValidation(connection, observer)
                                           .TEM_ERRO(decemberOf(mode, code, m_year, folder));
    QString path;
    if (december.hasError()
        || !BvmovAntWriters::exportFile(*december.run, connection, observer, {}, path))
        throw std::runtime_error("The previous year's BVMOVANT export failed");
    const QString balances = folder + QStringLiteral("BALANCETES/");
    // Each bimester run writes into the scratch subfolder MES/, so one run's BAL_VER.txt never
    // overwrites another's.
    const QString work = balances + QStringLiteral("MES/");
    QDir().mkpath(work);
    // Months 2, 4, 6, 8 and 10, so month 4 gives BAL_VER_04.TXT; December's bimester comes from
    // BVER_ENC instead.
    for (int month = 2; month <= 10; month += 2) {
        SamplePadRun::run(
                connection,
                SamplePadRun::settingsFor(mode, code, m_year, month, work, {PadItem::BAL_VER}),
                logFolder);
        moveFile(work + QStringLiteral("BAL_VER.txt"),
                 balances + QStringLiteral("BAL_VER_%1.TXT").arg(month, 2, 10, QChar(u'0')));
    }
    // The scratch folder goes once the five files are moved.
    QDir(work).removeRecursively();
    // An earlier BVER_ENC_12.TXT is removed because QFile::copy does not overwrite an existing
    // file.
    QFile::remove(balances + QStringLiteral("BVER_ENC_12.TXT"));
    if (!QFile::copy(folder + QStringLiteral("BVER_ENC.txt"),
                     balances + QStringLiteral("BVER_ENC_12.TXT")))
        throw std::runtime_error("Cannot copy the previous year's BVER_ENC.TXT");
}
