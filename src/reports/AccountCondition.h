#pragma once

#include <QString>

class ClientDataSet;

// The account lists of the PI and RO layouts: a report file whose first row's CONTAS holds
// ";"-separated prefixes of resource links (VINGRUPO followed by VINCODIGO).
namespace AccountCondition {

// CONTAS of the file's first row; empty when the file has no row. Throws DataSetError when the
// file has no field CONTAS.
QString contas(ClientDataSet &arquivo);

// " AND (" + one LIKE test of campo per prefix, joined by OR + ")". Prefixes are trimmed and
// upper-cased, empty ones dropped and quotes doubled. A list without prefixes matches nothing.
QString build(const QString &campo, const QString &contas);

// Warns that the previous year's database has no PI list, so that year's months are filtered
// by the current list.
void avisaListaPiAusente(int anoAnterior);

} // namespace AccountCondition
