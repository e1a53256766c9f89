#pragma once

#include "ProgramProcess.h"
#include "RunFiles.h"
#include "ServedSampleTest.h"

#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "shell/AccountingDatabase.h"

#include <QDeadlineTimer>
#include <QStringList>
#include <QThread>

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

    // Lets the server answer in short bursts from now on until a file of the run is in place,
    // and leaves it hanging then: the run, which cannot end without the server, is still
    // writing its files, whatever the machine's load.
    void hangOnceAFileIsInPlace(const QString &folder)
    {
        const QDeadlineTimer deadline(startMilliseconds);
        for (;;) {
            server.freeze();
            if (!runFiles(folder).isEmpty() || deadline.hasExpired())
                return;
            server.thaw();
            QThread::usleep(300);
        }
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
