#pragma once

#include "ContractKey.h"

#include "licitacon/LicitaconFileContext.h"
#include "licitacon/LicitaconFileWriter.h"

// RESPONSAVEL_CON: the persons responsible for the exported contracts and the span of their
// responsibility, 11 fields a line in layout "1.3", 14 from "1.4".
class ResponsavelConFile final : public LicitaconFileWriter
{
public:
    explicit ResponsavelConFile(const LicitaconFileContext &context);

    NamedStatement statement() override;
    // The responsible persons of the run's contracts as their lines tell them apart, whatever
    // the person's register row and the contract's tender.
    NamedStatement baseRows() override;
    void prepare(const RowCursor &cursor) override;
    void format(const RowCursor &row, QString &line) override;

private:
    struct Columns
    {
        int inicio, fim, tipo, tpDocumento, nrDocumento, codif, nome, finalAditivos;
    };

    void check(const RowCursor &row, const QString &document, bool hasStart);

    const LicitaconFileContext &m_context;
    ContractKey m_key;
    Columns m_columns {};
};
