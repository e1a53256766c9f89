#pragma once

#include "export/ExportFinding.h"

#include <QList>
#include <QString>

#include <optional>

class RowCursor;

// How a finding names the record of a row of any LicitaCon file, from the key columns its
// statement returns, the way the files' own findings name it: a contract as "CONTRATO: number/
// year" (NR_CONTRATO, ANO_CONTRATO), a tender as "LICITAÇÃO: process" (PROCLIC) followed by
// its batch and item where it has them (", LOTE: 1, ITEM: 2": NR_LOTE, NR_ITEM), a person as
// "FORNECEDOR: code, NOME: name" (CODIF, NOME), else the first column's name and value.
class LicitaconRecordName
{
public:
    static QString of(const RowCursor &row);
    // The contract or tender the row's record belongs to, by the same key columns, or the
    // commission it is of (NR_COMISSAO, CODCOMISS), whose tenders are then held back, so that
    // the sent marking holds it back when the record is left out; none for a person.
    static std::optional<ExportLeftOut> owner(const RowCursor &row);

    // Every way the row names what it belongs to, as findings' leftOutOf name them: a tender by
    // key (NUMLIC) and by process code (PROCLIC), a contract by key (CODIGO_CONTRATO) and by
    // number (NR_CONTRATO, ANO_CONTRATO), a commission (NR_COMISSAO, CODCOMISS).
    static QList<ExportLeftOut> identities(const RowCursor &row);

private:
    static QString partOfTender(const RowCursor &row);
    // The column of that name, -1 when the statement has none.
    static int find(const RowCursor &row, QStringView name);
};
