#pragma once

#include "LineFields.h"

#include "pad/PadFileWriter.h"
#include "pad/PadFinding.h"

#include "platform/db/Decimal.h"

#include <QDate>
#include <QString>
#include <QStringView>

struct PadRun;

class PadRow;

// What the three expenditure-execution writers share: the run they write for and where the
// findings of their lines go. A file with a finding (a commitment number, code or amount cut to
// its field, an unknown budget unit, a row left out for a missing register row) ends in the
// Incorrect state.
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

    // A commitment as a line's row names it.
    struct Commitment
    {
        QString empresa;
        QString ano;
        QString nempg;
    };
    // A settlement or payment: its sequence and amount, each with the column that reports it.
    struct Movement
    {
        QStringView sequenceName;
        QString sequence;
        QDate date;
        QStringView amountName;
        Decimal value;
    };

    // The key of a commitment's findings: "EMPENHO: " + entity/year/number.
    static QString commitmentId(const Commitment &commitment);

    // The WHEN branches that name the empty column of a commitment (alias of DESPES) that
    // EMPENHO leaves out for a null amount or date: its settlements and payments are left out
    // with it, so that no line refers to a commitment the file does not list.
    static QString commitmentWithoutValue(const QString &alias);

protected:
    // The commitment's 13-character number; one that does not fit goes to the findings.
    QString numberOf(const Commitment &commitment) const;
    // The start the settlement and payment lines share: the commitment number, the movement's
    // sequence (20 digits), its date and its signed amount.
    void appendMovement(LineFields &fields, const Commitment &commitment,
                        const Movement &movement) const;
    // Whether a row has every register row its line needs. The statements join the registers
    // (creditor, resource, bank account, budget unit) as outer joins and name the key of the
    // one that is missing in the column `unregistered` (null when none is): such a row gets no
    // line, as an inner join would have left it out, and is a finding under code and the file's
    // name that names the row (rowKey) and that key.
    bool acceptsRegistered(const PadRow &row, int unregistered, const QString &rowKey,
                           const QString &code, const QString &file) const;
    // Whether a row has every value its line and its selection need. The statements let the
    // rows with a null amount or date through and name the empty column in the column `empty`
    // (null when none is): such a row gets no line and is a finding under code and the file's
    // name that names the row (rowKey) and that column.
    bool acceptsValued(const PadRow &row, int empty, const QString &rowKey, const QString &code,
                       const QString &file) const;

    // Reports the line's cut fields, if any, under code, the file's name and the id idOf()
    // gives: a line without cuts builds no id.
    template<typename IdOf>
    void reportCuts(const LineFields &fields, const QString &code, const QString &file,
                    const IdOf &idOf) const
    {
        if (fields.hasCuts())
            m_findings(fields.cutFinding(code, file, idOf()));
    }

    const PadRun &m_run;
    PadFindingSink m_findings;

private:
    bool m_hadFinding = false;
};
