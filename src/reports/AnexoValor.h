#pragma once

#include "platform/db/Decimal.h"

#include <QStringView>

class ClientDataSet;
class Connection;
struct NamedStatement;

// Exact amounts of the spending annexes: sums of dataset columns, single values of a
// statement, and the application percentage. A total or a difference of printed terms is taken
// from its terms as they print (to the cent), so that it equals the arithmetic of the printed
// amounts; a total of terms that never print (a share of each revenue) is their exact sum.
namespace AnexoValor {

Decimal mais(const Decimal &left, const Decimal &right);
Decimal menos(const Decimal &value);
// The amount as it prints: rounded to the cent, half away from zero (kept at four decimals).
Decimal impresso(const Decimal &value);
// The column's amounts as they print, summed over every record of the open dataset; 0 when it
// has none.
Decimal soma(ClientDataSet &dataSet, QStringView field);
// The column's exact amounts summed over every record of the open dataset, for a column that
// the annex does not print; 0 when it has none.
Decimal somaExata(ClientDataSet &dataSet, QStringView field);
// The first column of the statement's first row; 0 when it gives no row or a null.
Decimal valorUnico(Connection &connection, const NamedStatement &statement);
// valor as a percentage of base, to 4 decimals; 0 on a zero base.
Decimal percentual(const Decimal &valor, const Decimal &base);
// value × numerator ÷ 100, to 4 decimals.
Decimal parte(const Decimal &value, int percent);

} // namespace AnexoValor
