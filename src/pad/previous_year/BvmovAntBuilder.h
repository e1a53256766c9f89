#pragma once

#include "BvmovAntPeriods.h"
#include "PreviousYearResult.h"

#include "pad/PadOwner.h"

#include "platform/db/Decimal.h"

#include <QString>
#include <QStringList>

#include <array>
#include <map>
#include <optional>
#include <utility>

class Connection;
class ExportRunObserver;

// Rebuilds the owner's rows of KOVAL_BVMOVANT from the previous year's trial balances
// (BAL_VER.TXT, and BVER_ENC.TXT for the last period), whose movements are those of the year up
// to the end of their period. Each file's lines are summed per account and unit; bimester k
// then gets the year-to-date sum of its file less the bimesters before it. In monthly mode
// bimester k comes from the file of month 2k; the odd months' files are checked and read but
// add nothing. The rows replace the owner's in one transaction: any failure, a file that is not
// whole among them (an empty one too), keeps the old rows.
class BvmovAntBuilder
{
public:
    struct Source
    {
        // The twelve combos' paths, January first; bimonthly mode reads the first six.
        QStringList paths;
        BvmovAntPeriods::Mode mode = BvmovAntPeriods::Mode::Bimestral;
        // For the header check: the entity's CNPJ and the accounting year in force.
        QString cnpj;
        QString accountingYear;
    };
    using Key = std::pair<QString, QString>;
    // The debits and credits of one file per account and unit.
    using FileTotals = std::map<Key, std::pair<Decimal, Decimal>>;
    // D1 to D6, then C1 to C6; a bimester no file gave stays empty.
    using Movements = std::array<std::optional<Decimal>, 12>;

    // progress: the status title, the lines of the file read and the files done.
    BvmovAntBuilder(Connection &connection, PadOwner owner, Source source,
                    ExportRunObserver &progress);

    PreviousYearResult CriaArquivoBVMOVANT();
    // Reads a trial balance into totals; BAL_VER and BVER_ENC share the fields read.
    PreviousYearResult LerArquivo_BalVer(const QString &Arquivo, FileTotals &totals);
    PreviousYearResult LerArquivo_BVerEnc(const QString &Arquivo, FileTotals &totals);
    // Sets bimester (1 to 6) of each account and unit of the file's year-to-date totals.
    void Inserir_BVMOVANT(const FileTotals &totals, int bimester);

    const std::map<Key, Movements> &rows() const { return m_rows; }

private:
    PreviousYearResult readFile(const QString &Arquivo, FileTotals &totals);
    PreviousYearResult readPeriod(int period);
    PreviousYearResult store();

    Connection &m_connection;
    PadOwner m_owner;
    Source m_source;
    ExportRunObserver &m_progress;
    std::map<Key, Movements> m_rows;
};
