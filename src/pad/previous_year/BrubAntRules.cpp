/*
 * Fixes, once per run, where previous-year commitment, settlement and payment lines hold their
 * key, year, element and amounts. The constructor starts from the header's default spans and
 * changes them in the cases the two predicates pick. The accessors then only read fixed fields.
 * The static helpers turn a month into a bimester and a 13-digit amount plus its sign into signed
 * cents.
 */
#include "BrubAntRules.h"

#include "PadLineReader.h"

namespace {

// CANTAREL's files of 2018 carry the whole commitment number and a 15-character element.
bool readsWholeNumbers2019(const PadParameters &parameters, const QString &accountingYear)
{
    return parameters.vMunicipio == u"CANTAREL" && accountingYear == u"2019";
}

// Where the settlement key takes the whole 13-character commitment number.
bool settlesOnWholeNumber(const PadParameters &parameters, const QString &accountingYear)
{
    const QString &key = parameters.vMunicipio;
    // These two customer keys always keep the short key, even when the vRubZeros and vSIAPC test
    // would pick the whole number.
    if (key == u"TORVIA" || key == u"LUMBERA")
        return false;
    if (readsWholeNumbers2019(parameters, accountingYear))
        return true;
    return parameters.vRubZeros == u"000" && parameters.vSIAPC == u"V";
}

constexpr int elementLayoutAt = 22;
constexpr int amountWidth = 13;

} // namespace

BrubAntRules::BrubAntRules(const PadParameters &parameters, const QString &accountingYear)
    : m_wideElement(readsWholeNumbers2019(parameters, accountingYear))
    , m_previousYear(QString::number(accountingYear.toInt() - 1))
{
    if (m_wideElement)
        m_commitmentYear = {45, 4};
    // The commitment key spans the same characters as the settlement key: "000", the year and
    // the number (45-57 against 1-13), or the year and the number (48-57 against 4-13).
    if (settlesOnWholeNumber(parameters, accountingYear)) {
        m_commitmentKey = {45, 13};
        m_settlementKey = {1, 13};
    }
}

QStringView BrubAntRules::field(QStringView line, Span span)
{
    return PadLineReader::field(line, span.position, span.width);
}

bool BrubAntRules::isPreviousYearCommitment(QStringView line) const
{
    return field(line, m_commitmentYear) == m_previousYear;
}

int BrubAntRules::elementPosition(QStringView firstDetail) const
{
    // Example: a first detail with "000" at 22-24 gives 25. Otherwise the element begins at 22 in
    // the wide layout and at 23 in the narrow one.
    if (PadLineReader::field(firstDetail, elementLayoutAt, 3) == u"000")
        return 25;
    return m_wideElement ? 22 : 23;
}

QString BrubAntRules::element(QStringView line, int elementFrom) const
{
    if (m_wideElement)
        return PadLineReader::field(line, elementFrom, 15).left(14).toString();
    return PadLineReader::field(line, elementFrom, 12).toString() + QStringLiteral("00");
}

int BrubAntRules::settlementBimester(QStringView line) const
{
    // Example: in a 2019 run, a payment dated 2019 counts in bimester 1 whatever its month.
    if (PadLineReader::field(line, settlementYearAt, 4) != m_previousYear)
        return 1;
    return bimester(PadLineReader::field(line, settlementMonthAt, 2));
}

int BrubAntRules::bimester(QStringView month)
{
    static const QStringView months[]
            = {u"01", u"02", u"03", u"04", u"05", u"06", u"07", u"08", u"09", u"10", u"11", u"12"};
    for (int index = 0; index < 12; ++index) {
        if (month == months[index])
            return index / 2 + 1;
    }
    return 0;
}

std::optional<qint64> BrubAntRules::signedCents(QStringView line, int amountAt)
{
    // With the amount at 66, the digits are 66-78 and the sign is at 79. An empty sign means the
    // line ends too early.
    const QStringView sign = PadLineReader::field(line, amountAt + amountWidth, 1);
    if (sign.isEmpty())
        return std::nullopt;
    const std::optional<Decimal> amount
            = PadLineReader::amount(PadLineReader::field(line, amountAt, amountWidth));
    if (!amount)
        return std::nullopt;
    const qint64 cents = amount->scaledValue();
    // Any sign other than "+", a blank included, negates the amount.
    return sign == u"+" ? cents : -cents;
}
