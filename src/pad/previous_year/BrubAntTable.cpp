/*
 * Gathers the previous year's expenditure per commitment in memory, then writes it to
 * KOVAL_BRUB_ANT. Commitment lines create rows, indexed by key in m_index, and share
 * classification texts through m_classificationIndex. Settlement and payment lines only add to
 * existing rows, so the commitment file must be read first, with startCommitments called on its
 * first detail. summed() rebuilds totals per classification in the database's grouping order.
 * store() deletes the owner's rows and inserts one row per commitment, inside a transaction guard
 * and a savepoint.
 */
#include "BrubAntTable.h"

#include "PadLineReader.h"

#include "platform/db/Connection.h"
#include "platform/db/Decimal.h"
#include "platform/db/Query.h"
#include "platform/db/Savepoint.h"
#include "platform/db/TransactionGuard.h"
#include "platform/text/Windows1252.h"

#include <map>
#include <vector>

namespace {

QString text(QStringView line, int position, int width)
{
    return PadLineReader::field(line, position, width).toString();
}

// The placeholders follow the column order: the key, eight classification texts, eighteen amounts,
// then the owner's type and group code, 29 in all.
const QString insertRow = QStringLiteral(
        "INSERT INTO KOVAL_BRUB_ANT (EMPENHO, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, "
        "PROJATIV, CATEC, RECURSO, EMPANTBIM1, EMPANTBIM2, EMPANTBIM3, EMPANTBIM4, EMPANTBIM5, "
        "EMPANTBIM6, LIQANTBIM1, LIQANTBIM2, LIQANTBIM3, LIQANTBIM4, LIQANTBIM5, LIQANTBIM6, "
        "PAGOANTBIM1, PAGOANTBIM2, PAGOANTBIM3, PAGOANTBIM4, PAGOANTBIM5, PAGOANTBIM6, TIPO, "
        "CODENTGRP) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
        "?, ?, ?, ?, ?, ?)");

using StoredKey = std::array<QByteArray, BrubAntTable::ClassificationCount>;

// A text as the database stores it in a column of the table, without its trailing blanks,
// which its comparisons do not count.
QByteArray stored(const QString &text)
{
    QByteArray bytes = Windows1252::encode(text);
    // Only trailing spaces are dropped; leading ones still count, so " 01" and "01" stay distinct.
    while (bytes.endsWith(' '))
        bytes.chop(1);
    return bytes;
}

// The database's order of two stored texts: the shorter one compared as padded with blanks.
int compareBlankPadded(const QByteArray &left, const QByteArray &right)
{
    const qsizetype length = std::max(left.size(), right.size());
    for (qsizetype at = 0; at < length; ++at) {
        // Bytes are compared unsigned, so accented Windows-1252 characters sort after ASCII.
        // Example: "AB" and "AB  " are equal, and "AB" sorts before "ABC" because a blank (32) is
        // below 'C'.
        const auto l = static_cast<unsigned char>(at < left.size() ? left[at] : ' ');
        const auto r = static_cast<unsigned char>(at < right.size() ? right[at] : ' ');
        if (l != r)
            return l < r ? -1 : 1;
    }
    return 0;
}

struct StoredOrder
{
    // Columns are compared from ORGAO on, and the first unequal column decides. Keys that compare
    // equal here share one map entry.
    bool operator()(const StoredKey &left, const StoredKey &right) const
    {
        for (std::size_t column = 0; column < left.size(); ++column) {
            if (const int order = compareBlankPadded(left[column], right[column]); order != 0)
                return order < 0;
        }
        return false;
    }
};

} // namespace

BrubAntTable::BrubAntTable(const BrubAntRules &rules)
    : m_rules(rules)
{ }

void BrubAntTable::startCommitments(QStringView firstDetail)
{
    m_elementFrom = m_rules.elementPosition(firstDetail);
}

bool BrubAntTable::addCommitment(QStringView line)
{
    const std::optional<qint64> cents
            = BrubAntRules::signedCents(line, BrubAntRules::commitmentAmountAt);
    // The amount is checked before the year, so an unreadable amount fails the line even when the
    // line belongs to another year.
    if (!cents)
        return false;
    if (!m_rules.isPreviousYearCommitment(line))
        return true;
    const QString key = BrubAntRules::field(line, m_rules.commitmentKey()).toString();
    Commitment *commitment = find(key);
    if (!commitment) {
        // rowCount() is taken before emplace_back, so it is the new row's place in m_commitments.
        m_index.insert(key, rowCount());
        commitment = &m_commitments.emplace_back(Commitment {key, classificationOf(line)});
    }
    // Example: month "07" gives bimester 4, which adds to index Committed * 6 + 3 = 3. A month
    // that is none gives 0, so the line adds nothing, though its row is still created.
    const int bimester = BrubAntRules::bimester(
            PadLineReader::field(line, BrubAntRules::commitmentMonthAt, 2));
    if (bimester > 0)
        commitment->cents.at(Committed * 6 + bimester - 1) += *cents;
    return true;
}

bool BrubAntTable::addSettlement(QStringView line, Group group)
{
    const std::optional<qint64> cents
            = BrubAntRules::signedCents(line, BrubAntRules::settlementAmountAt);
    if (!cents)
        return false;
    // The settlement span covers the same characters of the number as the commitment span, so the
    // keys match. A line without a match is accepted and skipped.
    Commitment *commitment = find(BrubAntRules::field(line, m_rules.settlementKey()).toString());
    if (!commitment)
        return true;
    const int bimester = m_rules.settlementBimester(line);
    // Example: Paid in bimester 2 adds to index 2 * 6 + 1 = 13, the PAGOANTBIM2 column.
    if (bimester > 0)
        commitment->cents.at(group * 6 + bimester - 1) += *cents;
    return true;
}

BrubAntTable::Commitment *BrubAntTable::find(const QString &key)
{
    const auto place = m_index.constFind(key);
    // The pointer points into m_commitments and is valid only until the vector grows, so callers
    // use it at once.
    return place == m_index.cend() ? nullptr : &m_commitments.at(*place);
}

// The number of the line's classification, kept once for all the commitments that share it.
int BrubAntTable::classificationOf(QStringView line)
{
    Classification classification {text(line, 1, 2),
                                   text(line, 3, 2),
                                   text(line, 5, 2),
                                   text(line, 7, 3),
                                   text(line, 10, 4),
                                   text(line, 18, 4),
                                   m_rules.element(line, m_elementFrom),
                                   text(line, 37, 4)};
    // The lookup compares all eight texts. A new classification takes the next number, its place
    // in m_classifications, and is moved in only then.
    const auto [place, added]
            = m_classificationIndex.try_emplace(classification, int(m_classifications.size()));
    if (added)
        m_classifications.push_back(std::move(classification));
    return place->second;
}

QStringList BrubAntTable::keys() const
{
    QStringList keys;
    keys.reserve(rowCount());
    for (const Commitment &commitment : m_commitments)
        keys.append(commitment.key);
    return keys;
}

std::optional<BrubAntTable::Row> BrubAntTable::row(const QString &key) const
{
    const auto place = m_index.constFind(key);
    if (place == m_index.cend())
        return std::nullopt;
    const Commitment &commitment = m_commitments.at(*place);
    return Row {m_classifications.at(commitment.classification), commitment.cents};
}

// Sums per classification first, then joins the classifications the database groups as one.
std::vector<BrubAntTable::Sum> BrubAntTable::summed() const
{
    // First pass: each commitment's 18 amounts are added into the totals of its classification
    // number.
    std::vector<Amounts> perClassification(m_classifications.size(), Amounts {});
    for (const Commitment &commitment : m_commitments) {
        Amounts &sum = perClassification.at(commitment.classification);
        for (int amount = 0; amount < AmountCount; ++amount)
            sum.at(amount) += commitment.cents.at(amount);
    }
    std::map<StoredKey, Sum, StoredOrder> groups;
    for (std::size_t index = 0; index < m_classifications.size(); ++index) {
        const Classification &classification = m_classifications.at(index);
        // Second pass: the keys are the stored byte forms, so classifications that differ only by
        // trailing blanks join one group. The group keeps the texts of the first such
        // classification.
        StoredKey key;
        for (std::size_t column = 0; column < key.size(); ++column)
            key[column] = stored(classification[column]);
        auto [group, added] = groups.try_emplace(std::move(key));
        if (added)
            group->second.classification = classification;
        for (int amount = 0; amount < AmountCount; ++amount)
            group->second.cents.at(amount) += perClassification.at(index).at(amount);
    }
    std::vector<Sum> sums;
    sums.reserve(groups.size());
    // The map's StoredOrder gives the output order.
    for (auto &group : groups)
        sums.push_back(std::move(group.second));
    return sums;
}

void BrubAntTable::store(Connection &connection, const PadOwner &owner) const
{
    TransactionGuard transaction(connection);
    Savepoint savepoint(connection, QStringLiteral("KOVAL_BRUB_ANT_STORE"));
    replaceRows(connection, owner);
    // Release and commit are reached only when replaceRows returns without throwing.
    savepoint.release();
    transaction.commit();
}

void BrubAntTable::replaceRows(Connection &connection, const PadOwner &owner) const
{
    Query remove(connection,
                 QStringLiteral("DELETE FROM KOVAL_BRUB_ANT WHERE TIPO = ? AND CODENTGRP = ?"));
    remove.bindAll({Value(owner.TipoEntidade), Value(owner.CodGrpEnt)});
    remove.execute();
    Query insert(connection, insertRow);
    std::vector<Value> values;
    for (const Commitment &commitment : m_commitments) {
        // One vector is refilled for each row. The bind order must match insertRow's columns.
        values = {Value(commitment.key)};
        for (const QString &text : m_classifications.at(commitment.classification))
            values.emplace_back(text);
        for (const qint64 cents : commitment.cents)
            values.emplace_back(Decimal(cents, 2));
        values.emplace_back(owner.TipoEntidade);
        values.emplace_back(owner.CodGrpEnt);
        insert.bindAll(values);
        insert.execute();
    }
}

QString BrubAntTable::amountColumn(int index)
{
    static const char *const groups[] = {"EMPANTBIM", "LIQANTBIM", "PAGOANTBIM"};
    // Example: index 13 gives groups[2] and 13 % 6 + 1 = 2, so "PAGOANTBIM2". The index must lie
    // in 0-17.
    return QString::fromLatin1(groups[index / 6]) + QString::number(index % 6 + 1);
}
