#pragma once

#include <QStringList>

// The detail lines of EMPENHO, LIQUIDAC and PAGAMENT for entity 1 up to March 2019 on the
// expenditure fixture (basic.sql and expenditure.sql), written by hand from the layouts, with
// the default contract column and the resource code of setting "V".
namespace ExpenditureGolden {

QStringList empenho();
QStringList liquidac();
QStringList pagament();

} // namespace ExpenditureGolden
