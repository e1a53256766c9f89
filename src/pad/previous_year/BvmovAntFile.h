#pragma once

#include "pad/ChartLevelTotals.h"
#include "pad/PadFileWriter.h"
#include "pad/PadFinding.h"

#include "platform/db/Decimal.h"

#include <QList>
#include <QString>

#include <array>
#include <exception>

class Connection;
class LineFields;
struct PadItemFile;
struct PadRun;

// The bimonthly movements of the ledger accounts, one 180-character line per account and unit:
// the account, the unit and the debits and credits of the six bimesters. Written from the
// journal of an accounting year (the previous year's database for the run, the current one for
// the export) or from the owner's rows of KOVAL_BVMOVANT. A failing or missing source is logged
// as a finding and fails the file: nothing of it is put in place, an older file stays.
class BvmovAntFile final : public PadFileWriter
{
public:
    // Sums of the previous year's journal lines per account.
    PadBaseRows baseRows() override { return PadBaseRows::sums(QStringLiteral("CONDIA_TCE")); }
    // The three sources, named as their failure messages name them.
    enum class Routine { GERA_BVMOVANT_CONEXAO, EXPORTA_BVMOVANT, GERA_BVMOVANT_TABELA };

    // connection: the current year's database (entity groups, work table). journal: the
    // database whose journal the two database routines read; nullptr when the previous year's
    // database was not found, which fails the file.
    BvmovAntFile(const PadRun &run, Connection &connection, PadFindingSink findings,
                 Routine routine, Connection *journal = nullptr);

    // The run's file "BVMOVANT.TXT" and the export's "BVMOVANT_" + year + ".TXT".
    static PadItemFile runFile();
    static PadItemFile exportFile(const QString &year);
    // The entities whose journal lines count: the run's entity or the members of its group,
    // with entity 4 for the customer keys VALDORA and CANTAREL in group mode; none when the run
    // has no entity filter.
    static QList<int> entities(const PadRun &run, Connection &connection);

    PadFileState finishedState() const override;
    NamedStatement statement() override;
    void writeBody(PadFileBody &body) override;
    bool cutShort() const override { return m_cutShort; }

    void prepare(const PadRow &cursor) override;
    bool accepts(const PadRow &row) const override;
    void format(const PadRow &row, QString &line) override;

private:
    bool readsTable() const { return m_routine == Routine::GERA_BVMOVANT_TABELA; }
    void writeJournal(PadFileBody &body);
    // The amount (0 to 13) of the row: a synthetic account's from the level totals.
    Decimal amount(const PadRow &row, int index) const;
    void fail(const std::exception &error);

    const PadRun &m_run;
    Connection &m_connection;
    PadFindingSink m_findings;
    Routine m_routine;
    Connection *m_journal;
    bool m_cutShort = false;
    // Whether journal lines were left out for an account the chart lacks.
    bool m_leftOut = false;
    // The journal summed per level and code, for the synthetic accounts.
    ChartLevelTotals m_levelTotals;
    // The level of the synthetic accounts being written; 0 for the analytic accounts and the
    // work table.
    int m_level = 0;
    int m_account = 0, m_unit = 0;
    std::array<int, 14> m_amounts {};
    // The first two amounts are the opening entries; only the twelve after them are written.
    int m_firstWritten = 2;
};
