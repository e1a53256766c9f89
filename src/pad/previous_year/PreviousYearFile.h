#pragma once

#include "PreviousYearCounts.h"
#include "PreviousYearResult.h"

#include "pad/PadFileWriter.h"
#include "pad/PadFinding.h"

#include <QString>

#include <exception>

class Connection;
class LineFields;
class PadLineReader;
struct PadRun;

// A previous-year PAD file written from one of two sources: the owner's rows of its work table
// when the run takes the work tables (ImpArqAntTabela) and that table holds rows of the owner,
// otherwise the previous year's own PAD file in the previous-year folder. A missing source, a
// source that is not a whole PAD file (PadLineReader::Shape), a line that cannot be read, a
// source file of another entity or year or a failing table read is logged as a finding; every
// one but the missing source fails the file and leaves no file (an older one stays).
class PreviousYearFile : public PadFileWriter
{
public:
    struct Source
    {
        // The file read in the previous-year folder ("BAL_REC.TXT").
        QString fileName;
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
    // Writes the lines made from the source file's detail lines: by default one line for each,
    // made from its first sourceWidth() characters.
    virtual void copyFile(PadLineReader &reader, PadFileBody &body);
    virtual int sourceWidth() const { return 0; }
    // The width of the source file's detail lines: a longer line is logged.
    virtual int sourceLineWidth() const { return sourceWidth(); }
    // Appends the line made from a source line of sourceWidth() characters.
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
    // Logs the fields of a line that were cut to fit, naming the line's code and unit.
    void reportCuts(const LineFields &fields, const QString &code, const QString &unit) const;
    // Logs a finding of this file.
    void report(const QString &code, const QString &id, const QString &error) const;
    // A line of the source could not be used: raises the failure that cuts the file short.
    [[noreturn]] static void failLine();
    // The source line cut or padded with blanks to width; a line shorter than width or longer
    // than sourceLineWidth() is logged. lineNumber: the line's number in the source file,
    // counted from 1 (the header).
    QString fitLine(const QString &line, int width, int lineNumber) const;
    // Logs a source line shorter than the width read or longer than sourceLineWidth().
    void reportLength(int lineNumber, int length, int width) const;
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
