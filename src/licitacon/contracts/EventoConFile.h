#pragma once

#include "ContractKey.h"
#include "ContractSql.h"

#include "licitacon/LicitaconFileContext.h"
#include "licitacon/LicitaconFileWriter.h"

#include <functional>

// EVENTO_CON: the events of the exported contracts up to the end date, but those whose document
// is the contract itself or a delivery order, 14 fields a line; an event tied to an additive
// term or an apostille carries the amendment's term as its record number.
class EventoConFile final : public LicitaconFileWriter
{
public:
    explicit EventoConFile(const LicitaconFileContext &context);

    NamedStatement statement() override;
    // The dated events of the run's contracts as their lines tell them apart, whatever the
    // contract's tender and amendment.
    NamedStatement baseRows() override;
    // Logs the events left out for want of a date or of the amendment they are tied to, then
    // writes the lines.
    void writeBody(LicitaconFileBody &body) override;
    void prepare(const RowCursor &cursor) override;
    void format(const RowCursor &row, QString &line) override;

private:
    struct Columns
    {
        int dtEvento, codigoEvento, sqEvento, registro, titulo, veiculo;
    };

    // The columns of a select for its tender source and the record number of its kind of event.
    using Selected = std::function<QString(const ContractSql::TenderSource &source,
                                           const QString &registro)>;
    // The union of the file's selects, each of its columns, of the events whose date meets
    // dateTest.
    QString events(const Selected &columns, const QString &dateTest) const;

    const LicitaconFileContext &m_context;
    ContractKey m_key;
    Columns m_columns {};
};
