#pragma once

#include "BrubAntRules.h"

#include "pad/PadOwner.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <array>
#include <map>
#include <optional>
#include <vector>

class Connection;

// The previous year's expenditure of one owner per commitment, gathered in memory from the
// lines of EMPENHO, LIQUIDAC and PAGAMENT and then stored in KOVAL_BRUB_ANT: a commitment line
// creates its commitment's row (the first line's classification is kept) and adds to its
// committed amount; a settlement or payment line adds to the row of its commitment, if any.
// Amounts are whole cents, so sums are exact. A row holds its key, its 18 amounts and the number
// of its classification: the few classifications a year has are kept once, so that the table of
// a large year stays small and is given back whole when it goes.
class BrubAntTable
{
public:
    // The three amount groups, each of six bimesters, in the order of the table's columns.
    enum Group { Committed = 0, Settled = 1, Paid = 2 };
    static constexpr int AmountCount = 18;
    static constexpr int ClassificationCount = 8;
    // ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEC, RECURSO.
    using Classification = std::array<QString, ClassificationCount>;
    // EMPANTBIM1-6, LIQANTBIM1-6, PAGOANTBIM1-6; a new row starts at 0 in all of them.
    using Amounts = std::array<qint64, AmountCount>;

    // One commitment's row as the table stores it.
    struct Row
    {
        Classification classification;
        Amounts cents {};
    };

    // The sums of the rows of one budget classification.
    using Sum = Row;

    explicit BrubAntTable(const BrubAntRules &rules);

    // Fixes the element position from the commitment file's first detail line.
    void startCommitments(QStringView firstDetail);
    // Adds one detail line; false when its amount cannot be read (the line is bad). Lines of
    // another year, and settlements or payments without commitment, add nothing.
    bool addCommitment(QStringView line);
    bool addSettlement(QStringView line, Group group);

    int rowCount() const { return int(m_commitments.size()); }
    // The commitment keys in the order of their first line.
    QStringList keys() const;
    // The row of a commitment key; nothing when no line created it.
    std::optional<Row> row(const QString &key) const;

    // The rows summed per classification, in the order and grouping the database gives the
    // owner's stored rows (BrubAntFile::summary): the texts compared by their bytes, trailing
    // blanks not counted.
    std::vector<Sum> summed() const;

    // Replaces the owner's rows of KOVAL_BRUB_ANT by these, with one prepared INSERT, all or
    // nothing: a statement that fails raises its database error with the table as it was, also
    // inside a transaction of the caller (whose earlier work stays).
    void store(Connection &connection, const PadOwner &owner) const;

    // The amount columns in the table's order.
    static QString amountColumn(int index);

private:
    struct Commitment
    {
        // Shares its characters with the index's key.
        QString key;
        int classification = 0;
        Amounts cents {};
    };

    Commitment *find(const QString &key);
    int classificationOf(QStringView line);
    void replaceRows(Connection &connection, const PadOwner &owner) const;

    const BrubAntRules &m_rules;
    int m_elementFrom = 0;
    std::vector<Commitment> m_commitments;
    // Commitment key -> its place in m_commitments.
    QHash<QString, int> m_index;
    std::vector<Classification> m_classifications;
    std::map<Classification, int> m_classificationIndex;
};
