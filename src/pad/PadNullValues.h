#pragma once

#include "PadFinding.h"

#include "platform/db/NamedStatement.h"

#include <QString>

class Connection;

// Rows a file leaves out because a value its line or its selection needs is null (an amount, a
// date): each is a finding of the file that names the row and the empty column, so that nothing
// goes missing unsaid. A row that refers to a row another file left out for a null value (a
// settlement of a commitment without an amount) is left out as well and names that column.
class PadNullValues
{
public:
    // code and file: the file's finding code and name; correction: what the user corrects
    // ("o empenho").
    PadNullValues(QString code, QString file, QString correction);

    // The finding of one row left out: rowKey names the row, column the empty column as
    // "TABLE.COLUMN".
    PadFinding finding(const QString &rowKey, const QString &column) const;
    // Logs one finding per row of a check statement with the file's own filters, whose two text
    // columns are ROW_KEY (the row) and EMPTY (the empty column); true when there was any.
    bool report(Connection &connection, const NamedStatement &check,
                const PadFindingSink &findings) const;

private:
    QString m_code;
    QString m_file;
    QString m_correction;
};
