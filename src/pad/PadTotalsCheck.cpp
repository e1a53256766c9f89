#include "PadTotalsCheck.h"

#include "PadLineTotals.h"

#include "platform/db/RowCursor.h"
#include "platform/text/DecimalFormat.h"
#include "platform/text/FormatSettings.h"

#include <QHash>
#include <QSet>
#include <QStringList>

#include <utility>

PadTotalsCheck::PadTotalsCheck(Connection &connection, QString file, QString source)
    : m_connection(connection)
    , m_file(std::move(file))
    , m_source(std::move(source))
{ }

QList<PadFinding> PadTotalsCheck::check(const PadSourceTotals &totals,
                                        const PadLineTotals &written) const
{
    QList<PadFinding> findings;
    QSet<QString> sourceKeys;
    const auto compareKey = [&](const KeyTotals &source) {
        if (auto finding = compare(totals, source, written.of(PadLineTotals::keyOf(source.key))))
            findings << *finding;
    };
    for (const KeyTotals &source : read(totals)) {
        sourceKeys.insert(PadLineTotals::keyOf(source.key));
        compareKey(source);
    }
    // A key the file carries that the source does not has source totals of zero.
    if (totals.sourceKeysOnly)
        return findings;
    for (const QString &key : written.keys()) {
        if (sourceKeys.contains(key))
            continue;
        QList<std::optional<qint64>> zeros;
        zeros.fill(qint64(0), totals.totalNames.size());
        compareKey({key, zeros});
    }
    return findings;
}

// The rows of one key add up; a null total stays null.
QList<PadTotalsCheck::KeyTotals> PadTotalsCheck::read(const PadSourceTotals &totals) const
{
    QList<KeyTotals> rows;
    QHash<QString, qsizetype> rowOfKey;
    RowCursor cursor(m_connection, totals.statement);
    cursor.open();
    while (cursor.next()) {
        const QString key = cursor.text(0).trimmed();
        const QString comparedKey = PadLineTotals::keyOf(key);
        if (!rowOfKey.contains(comparedKey)) {
            rowOfKey.insert(comparedKey, rows.size());
            QList<std::optional<qint64>> zeros;
            zeros.fill(qint64(0), totals.totalNames.size());
            rows << KeyTotals {key, zeros};
        }
        addRow(cursor, rows[rowOfKey.value(comparedKey)]);
    }
    cursor.close();
    return rows;
}

void PadTotalsCheck::addRow(const RowCursor &cursor, KeyTotals &row)
{
    for (int total = 0; total < row.cents.size(); ++total) {
        std::optional<qint64> &sum = row.cents[total];
        if (cursor.isNull(total + 1))
            sum.reset();
        else if (sum)
            *sum += cursor.decimal(total + 1).rescaled(2).scaledValue();
    }
}

std::optional<PadFinding> PadTotalsCheck::compare(const PadSourceTotals &totals,
                                                  const KeyTotals &source,
                                                  const QList<qint64> &written) const
{
    QStringList differences;
    for (int total = 0; total < totals.totalNames.size(); ++total) {
        const std::optional<qint64> &expected = source.cents.value(total);
        const qint64 found = written.value(total);
        if (expected == found)
            continue;
        const QString sourceText
                = expected ? amountText(*expected) : QStringLiteral("vazio (um valor nulo)");
        differences << QStringLiteral("%1 %2 em %3 e %4 no arquivo")
                               .arg(totals.totalNames[total], sourceText, m_source,
                                    amountText(found));
    }
    if (differences.isEmpty())
        return std::nullopt;
    const QString key = totals.keyName + QStringLiteral(": ") + source.key;
    return PadFinding {
            QStringLiteral("TOT_01"), m_file, key,
            QStringLiteral("O arquivo %1 não confere com %2 na %3: %4.")
                    .arg(m_file, m_source, key, differences.join(QStringLiteral("; "))),
            QStringLiteral("Confira os registros de %1 da %2 e os cadastros a que eles se "
                           "referem, e gere o arquivo novamente.")
                    .arg(m_source, key)};
}

QString PadTotalsCheck::amountText(qint64 cents)
{
    return DecimalFormat::grouped(cents, 2, 2, FormatSettings::brazilian());
}
