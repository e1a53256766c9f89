#pragma once

#include <QStringList>

// The detail lines of RECEITA and BAL_REC of 2019 on the revenue fixture (basic.sql and
// revenue.sql), written by hand from the layouts.
namespace RevenueGolden {

// Entity 1, reference months March and December.
QStringList receitaMarch();
QStringList receitaDecember();

// Entity 1 at the end of January, March and December, resources of setting "F".
QStringList balRecJanuary();
QStringList balRecMarch();
QStringList balRecDecember();
// Entity 2 at the end of March: its one line, on the code entity 1's lines also use.
QStringList balRecMarchOfEntityTwo();

} // namespace RevenueGolden
