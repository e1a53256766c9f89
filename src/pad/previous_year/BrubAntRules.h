#pragma once

#include "pad/PadParameters.h"

#include <QString>
#include <QStringView>

#include <optional>

// How the previous year's EMPENHO, LIQUIDAC and PAGAMENT lines are read into the expenditure
// work table: which characters are the commitment key on each side, which year a commitment
// must carry, where the expenditure element lies, the bimester of a month and the signed amount
// of a line. Fixed once for a run by the customer key, the parameters and the accounting year.
class BrubAntRules
{
public:
    // Positions are 1-based, as the layouts count them.
    struct Span
    {
        int position;
        int width;
    };

    // parameters: vMunicipio, vRubZeros and vSIAPC; accountingYear: the year in force ("2019").
    BrubAntRules(const PadParameters &parameters, const QString &accountingYear);

    // The key of a commitment line and of a settlement or payment line. Both span the same
    // characters of the commitment number, so that a settlement finds its commitment.
    Span commitmentKey() const { return m_commitmentKey; }
    Span settlementKey() const { return m_settlementKey; }
    // The characters of a commitment line that must hold the previous year.
    Span commitmentYear() const { return m_commitmentYear; }
    const QString &previousYear() const { return m_previousYear; }

    // True when the commitment line belongs to the previous year.
    bool isPreviousYearCommitment(QStringView line) const;
    // The expenditure element (CATEC) of a commitment line; elementFrom is the position fixed
    // by the first detail line (elementPosition()).
    QString element(QStringView line, int elementFrom) const;
    // Where the element digits begin, from the file's first detail line: after "000" at
    // 22-24 they begin at 25.
    int elementPosition(QStringView firstDetail) const;

    // The bimester of a settlement or payment line: 1 when dated in another year, else that of
    // its month; 0 for a month that is none.
    int settlementBimester(QStringView line) const;

    // The bimester of a two-character month, "01" to "12"; 0 for any other text.
    static int bimester(QStringView month);
    // The line's amount in cents with its sign applied: the 13 digits at amountAt and the sign
    // character right after them ("+" adds, any other subtracts). Nothing when the digits are
    // not a number or the line ends before the sign.
    static std::optional<qint64> signedCents(QStringView line, int amountAt);

    static QStringView field(QStringView line, Span span);

    // Positions of the commitment line (EMPENHO) and the settlement and payment lines.
    static constexpr int commitmentMonthAt = 60;
    static constexpr int commitmentAmountAt = 66;
    static constexpr int settlementMonthAt = 36;
    static constexpr int settlementYearAt = 38;
    static constexpr int settlementAmountAt = 42;

private:
    bool m_wideElement = false;
    Span m_commitmentKey {48, 10};
    Span m_settlementKey {4, 10};
    Span m_commitmentYear {48, 4};
    QString m_previousYear;
};
