#pragma once

#include "platform/db/ConnectionParameters.h"

#include <QString>

// Times reading one large table through the database layer against isql-fb reading the same
// SELECT and printing it as text.
class FetchBenchmark
{
public:
    FetchBenchmark(const QString &databasePath, int rowCount);

    void createTable();
    // Milliseconds to attach, run the SELECT and read every value of every row.
    double timeLayer();
    // Milliseconds for isql-fb to run the same SELECT, its output discarded; infinite when
    // isql-fb could not run.
    double timeIsql();

private:
    ConnectionParameters m_parameters;
    int m_rowCount;
};
