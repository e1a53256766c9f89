#pragma once

#include "FixtureDatabase.h"
#include "WrittenPadFile.h"
#include "googletest.h"

#include "pad/PadFileItems.h"

#include <QStringList>

#include <functional>
#include <ostream>

// A null set on a fresh copy of a fixture where a file needs an amount, a date or a type: a
// finding names the record and the column, the file ends as incorrect, and the record counts
// nowhere, neither in a line nor in a total.
struct NullRecordCase
{
    const char *name;
    PadItem item;
    const char *damage;
    // The finding's code and identification.
    const char *finding;
    // Deletes the damaged record; null where the record is not one of the file's own.
    const char *withoutRecord;
};

inline void PrintTo(const NullRecordCase &nullCase, std::ostream *os)
{
    *os << nullCase.name;
}

// Writes the case's file on the damaged copy, and again with the record deleted: the damaged
// file holds exactly one finding starting with the case's, is incorrect, and equals the one
// written without the record, which logs nothing. findings: what the writes log, "CODE ID ERROR".
inline void expectReportedAndCountedNowhere(const NullRecordCase &nullCase, FixtureDatabase &copy,
                                            QStringList &findings,
                                            const std::function<WrittenPadFile()> &write)
{
    copy.run(QString::fromLatin1(nullCase.damage));
    const WrittenPadFile damaged = write();
    const QString expected = QString::fromLatin1(nullCase.finding);
    EXPECT_EQ(findings.filter(expected + u' ').size(), 1) << findings.join('\n').toStdString();
    EXPECT_EQ(damaged.state, PadFileState::Incorrect);
    if (!nullCase.withoutRecord)
        return;
    findings.clear();
    copy.run(QString::fromLatin1(nullCase.withoutRecord));
    EXPECT_EQ(damaged.bytes, write().bytes);
    EXPECT_TRUE(findings.isEmpty()) << findings.join('\n').toStdString();
}
