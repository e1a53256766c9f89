#pragma once

#include "ContractKey.h"

#include "licitacon/LicitaconFileContext.h"
#include "licitacon/LicitaconFileWriter.h"

#include "platform/db/Decimal.h"

// ALTERACAO: the amendments of the exported contracts, additive terms and apostilles tied to
// their events, 17 fields a line in layout "1.3", 21 from "1.4": the operation, its term, the
// increase or reduction and, for a renewal, its change in percent of the value before it.
class AlteracaoFile final : public LicitaconFileWriter
{
public:
    explicit AlteracaoFile(const LicitaconFileContext &context);

    NamedStatement statement() override;
    // The amendment events of the run's contracts, one row each.
    NamedStatement baseRows() override;
    // Logs the amendment events tied to no additive term nor apostille, then writes the lines.
    void writeBody(LicitaconFileBody &body) override;
    void prepare(const RowCursor &cursor) override;
    void format(const RowCursor &row, QString &line) override;

    // The court operation code of an additive term's TIPO_TCE or an apostille's TIPO_APOSTILA:
    // "1" ACA to "17" SGE; "99" and anything else OUT.
    static QString operationCode(const QString &stored);
    // (minuend - subtrahend) * 100 / base with 2 decimals, rounded half away from zero; empty
    // when the base is zero.
    static QString percentDifference(const Decimal &minuend, const Decimal &subtrahend,
                                     const Decimal &base);

private:
    struct Columns
    {
        int sqEvento, operacao, abertura, encerramento, descricao, valor, valorAnterior;
    };

    void writeAmounts(const RowCursor &row, const QString &operation, LicitaconLine &line);

    const LicitaconFileContext &m_context;
    ContractKey m_key;
    Columns m_columns {};
};
