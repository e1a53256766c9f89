#include "PadBaseRowCheck.h"

#include "platform/db/RowCursor.h"

#include <utility>

PadBaseRowCheck::PadBaseRowCheck(Connection &connection, QString file)
    : m_connection(connection)
    , m_file(std::move(file))
{ }

std::optional<PadFinding> PadBaseRowCheck::check(const PadBaseRows &base, const Tally &tally) const
{
    if (base.kind() != PadBaseRows::Kind::Records)
        return std::nullopt;
    const qint64 baseRows = count(base);
    if (baseRows == tally.written + tally.leftOut)
        return std::nullopt;
    return finding(m_file, base.source(), baseRows, tally);
}

qint64 PadBaseRowCheck::count(const PadBaseRows &base) const
{
    qint64 rows = base.rowsOfNoEntity();
    for (const NamedStatement &statement : base.counts()) {
        RowCursor cursor(m_connection, statement);
        cursor.open();
        if (cursor.next())
            rows += cursor.integer(0);
        cursor.close();
    }
    return rows;
}

PadFinding PadBaseRowCheck::finding(const QString &file, const QString &source, qint64 baseRows,
                                    const Tally &tally)
{
    const qint64 accounted = tally.written + tally.leftOut;
    const QString difference
            = accounted < baseRows
                      ? QStringLiteral("%1 registro(s) de %2 do período ficaram fora do arquivo "
                                       "sem aviso")
                                .arg(baseRows - accounted)
                                .arg(source)
                      : QStringLiteral("o arquivo tem %1 registro(s) a mais que %2 do período")
                                .arg(accounted - baseRows)
                                .arg(source);
    return {QStringLiteral("BASE_01"), file, QStringLiteral("BASE: ") + source,
            QStringLiteral("O arquivo %1 não confere com %2: %3 (%4 registro(s) em %2, %5 "
                           "gravado(s), %6 relatado(s) como deixado(s) de fora).")
                    .arg(file, source, difference)
                    .arg(baseRows)
                    .arg(tally.written)
                    .arg(tally.leftOut),
            QStringLiteral("Confira os registros de %1 do período e os cadastros a que eles se "
                           "referem, e gere o arquivo novamente.")
                    .arg(source)};
}
