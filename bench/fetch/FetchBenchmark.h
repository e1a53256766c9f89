#pragma once

#include "platform/db/ConnectionParameters.h"

#include <QString>

// Times reading one large table through the database layer (Query values and the row cursor)
// against isql-fb reading the same SELECT and printing it as text.
class FetchBenchmark
{
public:
    FetchBenchmark(const QString &databasePath, int rowCount);

    void createTable();
    // Milliseconds to attach, run the SELECT and read every value of every row as a Value.
    double timeLayer();
    // What a RowCursor read reads of each row.
    enum class CursorReads { Nothing, EveryColumn };
    // The same through a RowCursor: columns resolved once by name, typed reads, the texts as
    // an export reads them; or only the rows fetched, the engine's share.
    double timeCursor(CursorReads reads);
    // Milliseconds for isql-fb to run the same SELECT, its output discarded; infinite when
    // isql-fb could not run.
    double timeIsql();

private:
    ConnectionParameters m_parameters;
    int m_rowCount;
};
