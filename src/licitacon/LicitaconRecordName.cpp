/*
 * Names a row and finds what it belongs to by looking up key columns by name, case-insensitively,
 * through find(), so it works for any LicitaCon statement whatever its column order. of() and
 * owner() test the keys in the same priority: contract number with year first, then tender
 * process. identities() gathers the direct keys NUMLIC and CODIGO_CONTRATO plus owner()'s result,
 * so one row can yield several.
 */
#include "LicitaconRecordName.h"

#include "LicitaconRefusedValues.h"
#include "LicitaconSentCandidates.h"

#include "platform/db/RowCursor.h"

QString LicitaconRecordName::of(const RowCursor &row)
{
    const int contract = find(row, u"NR_CONTRATO");
    const int contractYear = find(row, u"ANO_CONTRATO");
    // Both columns must be present; a row with only NR_CONTRATO falls through to PROCLIC.
    if (contract >= 0 && contractYear >= 0)
        return QStringLiteral("CONTRATO: ") + row.text(contract) + u'/' + row.text(contractYear);
    const int procLic = find(row, u"PROCLIC");
    if (procLic >= 0)
        return LicitaconRefusedValues::tenderId(row.text(procLic)) + partOfTender(row);
    const int codif = find(row, u"CODIF");
    if (codif >= 0) {
        int nome = find(row, u"NOME");
        // NOME comes first, NM_PESSOA second; with neither, the name is empty.
        if (nome < 0)
            nome = find(row, u"NM_PESSOA");
        return LicitaconRefusedValues::personId(row.text(codif),
                                                nome >= 0 ? row.text(nome) : QString());
    }
    // The fallback needs a statement with at least one column; a first column CD_X holding 7 gives
    // "CD_X: 7".
    return row.columnInfo(0).name + QStringLiteral(": ") + row.text(0);
}

std::optional<ExportLeftOut> LicitaconRecordName::owner(const RowCursor &row)
{
    const int contract = find(row, u"NR_CONTRATO");
    const int contractYear = find(row, u"ANO_CONTRATO");
    if (contract >= 0 && contractYear >= 0)
        return LicitaconSentCandidates::contractOfNumber(row.text(contract),
                                                         row.text(contractYear));
    const int procLic = find(row, u"PROCLIC");
    if (procLic >= 0)
        return LicitaconSentCandidates::tenderOfProcess(row.text(procLic));
    // The names are tried in order; a null value skips to the next name. A row with no usable key,
    // such as a person's, gives none.
    for (const QStringView name : {u"NR_COMISSAO", u"CODCOMISS"}) {
        const int commission = find(row, name);
        if (commission >= 0 && !row.isNull(commission))
            return LicitaconSentCandidates::commission(row.integer(commission));
    }
    return std::nullopt;
}

QList<ExportLeftOut> LicitaconRecordName::identities(const RowCursor &row)
{
    QList<ExportLeftOut> identities;
    const auto present = [&row](int column) {
        return column >= 0 && !row.isNull(column);
    };
    const int numLic = find(row, u"NUMLIC");
    // present() requires the column to exist and be non-null, so a null NUMLIC adds nothing.
    if (present(numLic))
        identities << LicitaconSentCandidates::tender(row.integer(numLic));
    const int codigo = find(row, u"CODIGO_CONTRATO");
    if (present(codigo))
        identities << LicitaconSentCandidates::contract(row.text(codigo).trimmed());
    // The same record may be listed twice, by key and by number.
    if (const std::optional<ExportLeftOut> owner = LicitaconRecordName::owner(row))
        identities << *owner;
    return identities;
}

// The batch and item of the tender the record is about, as ", LOTE: 1, ITEM: 2".
QString LicitaconRecordName::partOfTender(const RowCursor &row)
{
    QString part;
    for (const QStringView name : {u"NR_LOTE", u"NR_ITEM"}) {
        const int column = find(row, name);
        if (column >= 0)
            part += QStringLiteral(", ") + name.mid(3).toString() + QStringLiteral(": ")
                    + row.text(column).trimmed();
    }
    return part;
}

int LicitaconRecordName::find(const RowCursor &row, QStringView name)
{
    // The first matching column wins when a statement repeats a name.
    for (int column = 0; column < row.columnCount(); ++column) {
        if (row.columnInfo(column).name.compare(name, Qt::CaseInsensitive) == 0)
            return column;
    }
    return -1;
}
