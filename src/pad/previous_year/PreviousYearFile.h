#pragma once

#include "PreviousYearCounts.h"
#include "PreviousYearResult.h"

#include "pad/PadFileWriter.h"
#include "pad/PadFinding.h"

#include "platform/db/Decimal.h"

#include <QString>

#include <exception>

class Connection;
class LineFields;
class PadLineReader;
struct PadRun;

// A previous-year PAD file written from one of two sources: the owner's rows of its work table
// when the run takes the work tables (ImpArqAntTabela) and that table holds rows of the owner,
// otherwise the previous year's own PAD file in the previous-year folder. A missing source, a
// source that is not a whole PAD file of its layout (PadLineReader::Shape: cut, a line of
// another width or split by a break, a trailer whose count differs), a line that cannot be read,
// a source file of another entity or year, a failing table read or an empty amount in the table
// is logged as a finding and fails the file: nothing of it is put in place, an older file stays.
class PreviousYearFile : public PadFileWriter
{
public:
    // The previous year's balances, per code and unit, from its work table or its file.
    PadBaseRows baseRows() override { return PadBaseRows::sums(m_source.fileName); }
    struct Source
    {
        // The file read in the previous-year folder ("BAL_REC.TXT") and the width of its detail
        // lines in its layout.
        QString fileName;
        int lineWidth;
        PreviousYearCounts::Table table;
        // The table variant's routine as its failure message names it.
        QString tableRoutine;
        // The written file as findings name it ("BREC_ANT").
        QString findingType;
        // How the warning of a missing source begins ("Arquivo: ").
        QString missingLabel;
    };

    PreviousYearFile(const PadRun &run, Connection &connection, PadFindingSink findings,
                     Source source);

    void writeBody(PadFileBody &body) override;
    bool cutShort() const override { return m_cutShort; }

    // True when the run reads the work table: the switch is set and the owner has rows there.
    bool readsTable() const;

protected:
    // Writes the lines made from the source file's detail lines: by default one line for each.
    virtual void copyFile(PadLineReader &reader, PadFileBody &body);
    // Appends the line made from a detail line of the source, as wide as its layout.
    virtual void formatSourceLine(const QString & /*source*/, QString & /*line*/) { }
    // The statement of the owner's rows: columns and table ("SELECT ... FROM KOVAL_X") with
    // the owner pair bound, ordered by code and unit.
    NamedStatement ownerRows(const QString &select) const;
    // The header check of a source file named as the findings name it: the run's entity CNPJ
    // and the year before the run's.
    PreviousYearResult checkHeader(const QString &header, const QString &named) const;
    // Logs the finding of a source file that belongs to another entity or year and fails the
    // file: nothing of it is taken.
    void refuseOtherOwner(const QString &named, const QString &message);
    // Logs the finding of a source file that is not in the previous-year folder and fails the
    // file.
    void refuseMissing(const QString &named, const QString &message);
    // Logs the fields of a line that were cut to fit, naming the line's code and unit.
    void reportCuts(const LineFields &fields, const QString &code, const QString &unit) const;
    // Logs a finding of this file.
    void report(const QString &code, const QString &id, const QString &error) const;
    // A line of the source could not be used: raises the failure that cuts the file short.
    [[noreturn]] static void failLine();
    // The amount of a work table's row; an empty one raises the conversion error that fails
    // the table variant, naming the column and the row's code and unit.
    static Decimal requiredAmount(const PadRow &row, int column, QStringView name,
                                  const QString &code, const QString &unit);
    // Logs the failure that cuts the file short, naming the source file, or id.
    void fail(const QString &error);
    void fail(const QString &id, const QString &error);

private:
    void writeTable(PadFileBody &body);
    void writeFile(PadFileBody &body);
    void readFile(const QString &path, const QString &named, PadFileBody &body);
    // True when the header passes checkHeader; otherwise refuses the source.
    bool acceptsHeader(const QString &header, const QString &named);
    void failTable(const std::exception &error);
    // A line of the source file as findings name it: the file, then "LINHA: n".
    QString lineId(int lineNumber) const;

    const PadRun &m_run;
    PadFindingSink m_findings;
    Connection &m_connection;
    Source m_source;
    // The source file read, as findings name it.
    QString m_named;
    bool m_cutShort = false;
};
