#pragma once

#include "pad/PadFileWriter.h"
#include "pad/PadFinding.h"

#include "platform/db/Decimal.h"

#include <QDate>
#include <QString>
#include <QStringView>

class LineFields;
struct PadRun;

// What the three expenditure-execution writers share: the run they write for and where the
// findings of their lines go. A file with a finding (a commitment number, code or amount cut to
// its field, an unknown budget unit) is written whole and ends in the Incorrect state.
class ExpenditureFileWriter : public PadFileWriter
{
public:
    ExpenditureFileWriter(const PadRun &run, PadFindingSink findings)
        : m_run(run)
        , m_findings([this, sink = std::move(findings)](const PadFinding &finding) {
            m_hadFinding = true;
            if (sink)
                sink(finding);
        })
    { }
    ExpenditureFileWriter(const ExpenditureFileWriter &) = delete;
    ExpenditureFileWriter &operator=(const ExpenditureFileWriter &) = delete;

    PadFileState finishedState() const override
    {
        return m_hadFinding ? PadFileState::Incorrect : PadFileState::Written;
    }

    // The key of a commitment's findings: "EMPENHO: " + entity/year/number.
    static QString commitmentId(const QString &empresa, const QString &ano, const QString &nempg);

protected:
    // The start the settlement and payment lines share: the commitment number, the movement's
    // sequence (20 digits, reported as `sequenceName`), its date and its signed amount
    // (reported as `amountName`).
    static void appendMovement(LineFields &fields, const QString &commitmentNumber,
                               QStringView sequenceName, const QString &sequence, const QDate &date,
                               QStringView amountName, const Decimal &value);
    // Reports the line's cut fields, if any, under code, the file's name and id.
    void reportCuts(const LineFields &fields, const QString &code, const QString &file,
                    const QString &id) const;

    const PadRun &m_run;
    PadFindingSink m_findings;

private:
    bool m_hadFinding = false;
};
