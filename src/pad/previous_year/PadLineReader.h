#pragma once

#include "platform/db/Decimal.h"
#include "platform/text/AnsiTextReader.h"

#include <QString>
#include <QStringView>

#include <optional>

// Reads a PAD file of the previous year: its header, then its detail lines up to the trailer
// (the line that starts with "FINALIZADOR"; the word inside a title is data). Lines are
// Windows-1252 and blank lines are skipped.
//
// A reader made with the file's shape reads as every load and every previous-year writer must,
// so that nothing half-copied, split or converted is taken: the file must be a whole PAD file (a
// PAD header, every line ended, the trailer at the end counting the detail lines read), every
// detail line as wide as its layout, and Windows-1252 text throughout. The first fault ends the
// reading as an error naming the file and the line. Without the shape the reader takes what it
// finds: a file without trailer loses no line.
class PadLineReader
{
public:
    // The file as the messages name it, and the width of its detail lines in the file's layout.
    struct Shape
    {
        QString named;
        int detailWidth = 0;
    };

    // The path of the file named fileName in folder, whatever the letter case of the name on
    // disk; empty when there is none.
    static QString findInFolder(const QString &folder, const QString &fileName);
    // The file found at path as messages name it: the folder as the user gave it, then the name
    // the file has on disk.
    static QString namedInFolder(const QString &folder, const QString &path);

    explicit PadLineReader(const QString &path);
    PadLineReader(const QString &path, Shape shape);

    bool open();
    // The first line; nullopt when the file holds no line, or, with a shape, when it is no PAD
    // header (hasError() then tells what is wrong).
    std::optional<QString> header();
    // The next detail line; nullopt at the trailer, at the end of the file or on an error.
    std::optional<QString> nextDetail();

    bool hasError() const { return m_reader.hasError() || !m_fault.isEmpty(); }
    QString errorString() const { return m_fault.isEmpty() ? m_reader.errorString() : m_fault; }
    // The detail lines read so far.
    int detailCount() const { return m_detailCount; }
    // The number in the file of the last line read, counted from 1 (the header), blank lines
    // included: the line a message about that line names.
    int lineNumber() const { return m_lineNumber; }
    bool hasTrailer() const { return m_trailerSeen; }
    // True when the trailer's count differs from the detail lines read (a trailer whose count is
    // no number differs too); false without trailer.
    bool trailerCountDiffers() const;
    // The trailer's count as written; empty without trailer.
    QString trailerCountText() const { return m_trailerText; }
    // What is wrong when trailerCountDiffers(), naming the file as given.
    QString trailerMismatch(const QString &fileName) const;

    // The characters at 1-based position pos, width long; empty past the end of the line.
    static QStringView field(QStringView line, int pos, int width);
    // An amount field as whole cents: an optional "-" then digits only; nullopt otherwise.
    static std::optional<Decimal> amount(QStringView field);

private:
    std::optional<QString> nextLine();
    void readTrailer(const QString &line);
    // With a shape, records what makes the line unfit for a load; false then.
    bool headerFits(const QString &line);
    bool detailFits(const QString &line);
    bool textFits();
    void fault(const QString &message);

    AnsiTextReader m_reader;
    std::optional<Shape> m_shape;
    QString m_fault;
    // The bytes of the last line read, and its number in the file (the header is line 1).
    QByteArray m_bytes;
    int m_lineNumber = 0;
    int m_detailCount = 0;
    bool m_trailerSeen = false;
    bool m_atEnd = false;
    std::optional<int> m_trailerCount;
    QString m_trailerText;
};
