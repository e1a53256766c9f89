/*
 * Compares the number of rows in a file's base source for the period with the lines written plus
 * those reported as left out, and builds a BASE_01 finding when they differ. Counting runs each of
 * the base's count statements and adds the rows of no entity. Naming runs the key's statements and
 * lists the records not seen among the written lines, each once; the finding's text names the
 * first ten and counts the rest.
 */
#include "PadBaseRowCheck.h"

#include "PadRecordKeys.h"

#include "platform/db/RowCursor.h"

#include <QSet>

#include <utility>

namespace {

// The records a finding's text names at most; the others are counted.
constexpr int namedRecords = 10;

QString recordsText(const QStringList &records)
{
    // No records means no text, so the finding ends at its totals.
    if (records.isEmpty())
        return QString();
    QString text = QStringLiteral(" Sem linha no arquivo: ")
                   + records.mid(0, namedRecords).join(QStringLiteral("; "));
    // With 13 records the text names 10 and ends with " e mais 3".
    if (records.size() > namedRecords)
        text += QStringLiteral(" e mais %1").arg(records.size() - namedRecords);
    return text + u'.';
}

} // namespace

PadBaseRowCheck::PadBaseRowCheck(Connection &connection, QString file)
    : m_connection(connection)
    , m_file(std::move(file))
{ }

std::optional<PadFinding> PadBaseRowCheck::check(const PadBaseRows &base, const Tally &tally,
                                                 const PadRecordKey &key,
                                                 const PadRecordKeys &seen) const
{
    // Only bases of records are checked; other kinds never give a finding.
    if (base.kind() != PadBaseRows::Kind::Records)
        return std::nullopt;
    const qint64 baseRows = count(base);
    // Only equality passes, so both a shortfall and a surplus give a finding.
    if (baseRows == tally.written + tally.leftOut)
        return std::nullopt;
    return finding(m_file, base.source(), baseRows, tally, unseenRecords(key, seen));
}

qint64 PadBaseRowCheck::count(const PadBaseRows &base) const
{
    qint64 rows = base.rowsOfNoEntity();
    for (const NamedStatement &statement : base.counts()) {
        RowCursor cursor(m_connection, statement);
        cursor.open();
        // Each count statement's first row gives its count in column 0. A statement with no row
        // adds nothing.
        if (cursor.next())
            rows += cursor.integer(0);
        cursor.close();
    }
    return rows;
}

QStringList PadBaseRowCheck::unseenRecords(const PadRecordKey &key, const PadRecordKeys &seen) const
{
    QStringList records;
    // An empty key names no record, and the finding carries only the totals.
    if (key.isEmpty())
        return records;
    QSet<QString> named;
    for (const NamedStatement &statement : key.baseKeys) {
        RowCursor cursor(m_connection, statement);
        cursor.open();
        while (cursor.next()) {
            const QString record = PadRecordKeys::firstColumnsOf(cursor, int(key.columns.size()));
            // A record already written, or already named by an earlier statement, is skipped, so
            // each record is listed once, in the order it was first read.
            if (seen.contains(record) || named.contains(record))
                continue;
            named.insert(record);
            records << key.name + QStringLiteral(": ") + record;
        }
    }
    return records;
}

PadFinding PadBaseRowCheck::finding(const QString &file, const QString &source, qint64 baseRows,
                                    const Tally &tally, const QStringList &records)
{
    const qint64 accounted = tally.written + tally.leftOut;
    // With 100 base rows, 95 written and 2 left out, the text says 3 records were left out without
    // warning. With 104 accounted, it says the file has 4 more.
    const QString difference
            = accounted < baseRows
                      ? QStringLiteral("%1 registro(s) de %2 do período ficaram fora do arquivo "
                                       "sem aviso")
                                .arg(baseRows - accounted)
                                .arg(source)
                      : QStringLiteral("o arquivo tem %1 registro(s) a mais que %2 do período")
                                .arg(accounted - baseRows)
                                .arg(source);
    // The id names the source and, when records were found, the first of them.
    QString id = QStringLiteral("BASE: ") + source;
    if (!records.isEmpty())
        id += QStringLiteral(", ") + records.first();
    return {QStringLiteral("BASE_01"), file, id,
            QStringLiteral("O arquivo %1 não confere com %2: %3 (%4 registro(s) em %2, %5 "
                           "gravado(s), %6 relatado(s) como deixado(s) de fora).")
                            .arg(file, source, difference)
                            .arg(baseRows)
                            .arg(tally.written)
                            .arg(tally.leftOut)
                    + recordsText(records),
            QStringLiteral("Confira os registros de %1 do período e os cadastros a que eles se "
                           "referem, e gere o arquivo novamente.")
                    .arg(source)};
}
