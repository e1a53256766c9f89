#pragma once

#include "licitacon/LicitaconFileContext.h"
#include "licitacon/LicitaconFileWriter.h"

// ITEM_PROP.txt: one line per bid on an item (a global tender's batch as the item "LOTE") of
// the last session of an exported tender. A modality or a bidder's document number the court
// refuses is logged.
class ItemPropFile final : public LicitaconFileWriter
{
public:
    explicit ItemPropFile(const LicitaconFileContext &context);

    NamedStatement statement() override;
    void prepare(const RowCursor &cursor) override;
    void format(const RowCursor &row, QString &line) override;

private:
    struct Columns
    {
        int numero, ano, modalidade, tpDocumento, nrDocumento, lote, item, resultado, obra, nivel,
                habilitacao, homologacao, unitario, total, bdi, encargos, procLic, codif, nome;
    };

    const LicitaconRun &m_run;
    const ExportFindingSink &m_findings;
    Columns m_columns {};
};
