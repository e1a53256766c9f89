#pragma once

#include "licitacon/LicitaconFileWriter.h"

#include "export/ExportFinding.h"

#include <QString>

#include <functional>

class LicitaconRunController;
struct LicitaconRun;

// A LicitaCon writer for tests: the rows of any statement, one line of all their columns as
// texts (null as empty), a finding for every row whose first column starts with "ERR" in any case
// (its fix the second column, when there is one), and a call of onRow for each row.
class FakeLicitaconWriter final : public LicitaconFileWriter
{
public:
    FakeLicitaconWriter(const QString &sql, const QString &fileName,
                        const ExportFindingSink &findings);

    std::function<void(const RowCursor &row)> onRow;
    // The run whose end date and first tender year the statement's selection binds, if any.
    const LicitaconRun *selectionRun = nullptr;

    NamedStatement statement() override;
    // Its lines are the statement's rows themselves.
    NamedStatement baseRows() override { return statement(); }

    // Registers for LICITACAO a writer of the tenders a run selects, each noted as written, and
    // for CONTRATO the same of the contracts.
    static void registerSentWriters(LicitaconRunController &controller);
    void prepare(const RowCursor &cursor) override;
    void format(const RowCursor &row, QString &line) override;

private:
    QString m_sql;
    QString m_fileName;
    const ExportFindingSink &m_findings;
    int m_columns = 0;
};
