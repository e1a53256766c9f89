#pragma once

#include "ServedSampleTest.h"

#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "shell/AccountingDatabase.h"

#include <QStringList>

// A small sample (one month, two entities) served to the workstation, where the program runs in
// a process of its own; a program left without its leak report when a signal ends it.
class ServedProgramTest : public ServedSampleTest
{
protected:
    void SetUp() override
    {
        ServedSampleTest::SetUp();
        if (HasFatalFailure())
            return;
        qputenv("ASAN_OPTIONS", qgetenv("ASAN_OPTIONS") + ":detect_leaks=0");
        sample.build({.months = 1, .entities = 2, .rowsPerMonth = 10});
        ASSERT_TRUE(serveSample());
    }

    QString yearDatabase() const
    {
        return server.address() + u':' + sample.databasePath(QStringLiteral("2019"));
    }

    // Every journal line of January with its number, in an order that does not depend on them.
    QStringList januaryJournal() const
    {
        Connection connection(AccountingDatabase::parameters(yearDatabase()));
        Query query(connection,
                    QStringLiteral("select UG, BALCO, DATAE, SEQ_SAGRES from CONDIA_TCE where "
                                   "extract(month from DATAE) = 1 order by 1, 2, 3, 4"));
        query.execute();
        QStringList lines;
        while (query.next())
            lines.append(QStringList {query.value(0).toString(), query.value(1).toString(),
                                      query.value(2).toString(), query.value(3).toString()}
                                 .join(u'|'));
        return lines;
    }
};
