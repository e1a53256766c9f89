#pragma once

#include <QString>

class Connection;

// The state settings of the first row of PARAMSTN that the fiscal statements' state layouts
// read; empty texts when the table has no row.
struct ParamStn
{
    QString IRRF;
    QString PACS;
    QString VERBAS;
    QString PACS_RE_DESP;
    QString CONTR;

    static ParamStn read(Connection &connection);
};
