#pragma once

#include "BrubAntTable.h"
#include "PreviousYearResult.h"

#include <QString>

#include <functional>

class ExportRunObserver;
class PadLineReader;

// The previous year's expenditure files EMPENHO.TXT, LIQUIDAC.TXT and PAGAMENT.TXT of one
// folder, each read into a BrubAntTable: its header (checked when a check is given), then its
// detail lines up to the trailer; a file that is not whole is a read error, and an empty one is
// not whole. An observer, when given, sees the line reached against the
// file's line count.
class BrubAntSource
{
public:
    enum class Stage { Empenho, Liquidac, Pagament };

    struct Outcome
    {
        enum Kind { Read, Missing, Refused, BadLine, ReadError };
        Kind kind = Read;
        // The header check's message, the reader's error (a damaged file, a trailer whose count
        // differs) or the bad line ("LINHA: 2").
        QString message;
        // The line at fault, its number in the file counted from 1 (the header).
        int line = 0;

        bool ok() const { return kind == Read; }
    };

    // The header line and the file as the messages name it; empty means the header is taken.
    using HeaderCheck
            = std::function<PreviousYearResult(const QString &header, const QString &named)>;

    explicit BrubAntSource(const QString &folder, ExportRunObserver *observer = nullptr);

    static QString fileName(Stage stage);
    // The width of the file's detail lines.
    static int detailWidth(Stage stage);
    // The folder as given followed by the file's name, as the messages name the file.
    QString named(Stage stage) const;
    // The file of the stage in the folder, whatever its letter case; empty when there is none
    // or the folder is blank.
    QString path(Stage stage) const;

    Outcome read(Stage stage, BrubAntTable &table, const HeaderCheck &check = {}) const;

private:
    Outcome readLines(Stage stage, PadLineReader &reader, BrubAntTable &table, int lineCount) const;

    QString m_folder;
    ExportRunObserver *m_observer;
};
