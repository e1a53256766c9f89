#pragma once

#include "pad/PadFileWriter.h"
#include "pad/PadFinding.h"

#include <QDate>
#include <QString>

#include <vector>

struct PadRun;

// The supplementary register CADASTRO, 468 characters a line: each responsible-persons record
// of the run's entities (KOVAL_CADASTRO) with the names, posts, telephone and CRC registration
// of its persons, the period, the date of writing and the entity. It keeps the notes of the last
// record it wrote, which the read-me file writes.
class CadastroFile final : public PadFileWriter
{
public:
    PadBaseRows baseRows() override
    {
        return PadBaseRows::registerRows(QStringLiteral("KOVAL_CADASTRO"));
    }
    // today: the date of writing the lines carry.
    CadastroFile(const PadRun &run, const QDate &today, PadFindingSink findings = {});

    PadHeader header() const override { return PadHeader::WithRemittance; }
    NamedStatement statement() override;
    void prepare(const PadRow &cursor) override;
    void format(const PadRow &row, QString &line) override;

    // OBS of the last record written; empty when none was.
    const QString &lastNotes() const { return m_lastNotes; }

private:
    const PadRun &m_run;
    QDate m_today;
    PadFindingSink m_findings;
    int m_sequencia = -1;
    int m_obs = -1;
    // The person and note columns after the entity's name, in line order.
    std::vector<int> m_textColumns;
    QString m_lastNotes;
};
