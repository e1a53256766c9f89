#pragma once

#include "LineFields.h"

#include "pad/PadFileWriter.h"
#include "pad/PadFinding.h"

#include "platform/db/Decimal.h"

#include <QDate>
#include <QString>
#include <QStringView>

class Connection;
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
    // The lines, then the rows of the file's source that its inner joins leave out: those of a
    // commitment without allocation (its FICHA null or not registered, or an allocation of no
    // entity) and those of no commitment, which belong to no entity and are reported in every
    // run. So the source's rows
    // of the period are each written or reported.
    void writeBody(PadFileBody &body) override;
    // The source's rows of the run's allocations in the period, and those of no allocation,
    // which every run reports, as they were read for their findings.
    PadBaseRows baseRows() override;
    // A record is named by its commitment, as the findings name it: entity, year and number.
    PadRecordKey recordKey() const override;
    // The rows left out for a missing register row or an empty value, and those of no
    // allocation.
    qint64 rowsLeftOut() const override { return m_rowsLeftOut; }
    QString nullValueCode() const override { return codes().value; }
    QString nullValueCorrection() const override { return QStringLiteral("o empenho"); }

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

    // The WHEN branches that name the empty column of a commitment (alias despes of DESPES, its
    // allocation under the alias desdis of DESDIS) that EMPENHO leaves out for a null amount or
    // date or creditor code, or for an allocation that is neither budgetary ("N") nor
    // extra-budgetary ("S"): its
    // settlements and payments are left out with it, so that no line refers to a commitment the
    // file does not list.
    static QString commitmentWithoutValue(const QString &despes, const QString &desdis);
    // The WHEN branches that name the empty resource code of an allocation (alias desdis of
    // DESDIS) whose register row a settlement's or payment's statement looks up.
    static QString allocationWithoutResource(const QString &desdis);

protected:
    // The file's name and finding codes: a missing register row, an empty value; the table of
    // its records.
    struct Codes
    {
        QString file;
        QString unregistered;
        QString value;
        QString source;
    };
    virtual Codes codes() const = 0;
    // The rows of the file's source (alias A) of the run's allocations in the period (:DTFIM
    // its end), through the joins that make them the run's and none that can drop a row; the
    // first columns the entity, year and number of the row's commitment.
    virtual QString ofTheRun() const = 0;
    // The rows of the file's source, in the period, that no entity's allocation takes: PKEMP,
    // ITEM (the settlement or payment, null for a commitment), COMMITMENT (the commitment's
    // PKEMP, null when there is none), NEMPG, ANO and FICHA of the commitment, ALLOCATION (the
    // allocation's FICHA, null when it is not registered); :DTFIM is the end of the period.
    virtual QString withoutAllocation() const = 0;
    // withoutAllocation() of a movement file: the rows of source (alias A, joined to its
    // commitment P and allocation B) whose item column is item, and the file's own conditions.
    static QString movementsWithoutAllocation(const QString &source, const QString &item,
                                              const QString &conditions);
    // How ITEM is named in the findings (", LIQUIDAÇÃO: "), empty for a commitment.
    virtual QString itemLabel() const { return {}; }

    // The commitment's 13-character number; one that does not fit goes to the findings.
    QString numberOf(const Commitment &commitment) const;
    // The start the settlement and payment lines share: the commitment number, the movement's
    // sequence (20 digits), its date and its signed amount.
    void appendMovement(LineFields &fields, const Commitment &commitment,
                        const Movement &movement) const;
    // The columns that name why a row is left out.
    struct LeftOutColumns
    {
        // The key of the register row that is missing (creditor, resource, bank account,
        // budget unit), null when none is: the statements join the registers as outer joins.
        int unregistered;
        // The empty column ("TABLE.COLUMN", an allocation's kind with its FICHA), null when none
        // is: the statements let the rows with a null amount, date or kind through.
        int empty;
    };
    // Whether a row has every register row and value its line needs. A row without gets no
    // line, as an inner join or a comparison with null would have left it out, and is a finding
    // under the file's code: a missing register row names the commitment and the key, an empty
    // value names the row (rowKey) and the column; each under the file's code of codes().
    bool acceptsComplete(const PadRow &row, const LeftOutColumns &columns,
                         const QString &commitment, const QString &rowKey) const;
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
    void reportWithoutAllocation(Connection &connection) const;

    bool m_hadFinding = false;
    mutable qint64 m_rowsLeftOut = 0;
    mutable qint64 m_rowsWithoutAllocation = 0;
};
