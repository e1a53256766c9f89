#pragma once

#include <QStringList>

// The detail lines of EMPENHO, LIQUIDAC and PAGAMENT for entity 1 up to March 2019 on the
// expenditure fixture (basic.sql and expenditure.sql), written by hand from the layouts, with
// the default contract column and the resource code of setting "V".
namespace ExpenditureGolden {

QStringList empenho();
QStringList liquidac();
// Entity 1 is of type 1: the payments of units with court code "02" stay out.
QStringList pagament();

} // namespace ExpenditureGolden
