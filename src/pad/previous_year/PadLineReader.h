#pragma once

#include "platform/db/Decimal.h"
#include "platform/text/AnsiTextReader.h"

#include <QString>
#include <QStringView>

#include <optional>

// Reads a PAD file of the previous year: its header, then its detail lines up to the trailer
// (the line that starts with "FINALIZADOR"; the word inside a title is data). Lines are
// Windows-1252 and blank lines are skipped. A file without trailer loses no line.
class PadLineReader
{
public:
    // The path of the file named fileName in folder, whatever the letter case of the name on
    // disk; empty when there is none.
    static QString findInFolder(const QString &folder, const QString &fileName);

    explicit PadLineReader(const QString &path);

    bool open();
    // The first line; nullopt when the file holds no line.
    std::optional<QString> header();
    // The next detail line; nullopt at the trailer, at the end of the file or on a read error.
    std::optional<QString> nextDetail();

    bool hasError() const { return m_reader.hasError(); }
    QString errorString() const { return m_reader.errorString(); }
    // The detail lines read so far.
    int detailCount() const { return m_detailCount; }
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

    AnsiTextReader m_reader;
    int m_detailCount = 0;
    bool m_trailerSeen = false;
    bool m_atEnd = false;
    std::optional<int> m_trailerCount;
    QString m_trailerText;
};
