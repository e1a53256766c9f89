/*
 * Formats the values the LicitaCon files write and computes codes several files share. Most codes
 * come both as C++ functions and as SQL expressions meant to give the same results. All functions
 * are static and hold no state, and the SQL builders splice the column or alias name they are
 * given into fixed text.
 */
#include "LicitaconValues.h"

#include "shell/funcoes.h"

#include "platform/text/DecimalFormat.h"
#include "platform/text/FormatSettings.h"
#include "platform/text/LineBreaks.h"

#include <QRegularExpression>
#include <QStringList>

namespace {

// Indexed by ESPECIETCE minus one, so species 1 maps to the first entry and 22 to the last.
// modalityCode and modalityCodeSql both read this table, so its order decides both.
const char *const modalityCodes[]
        = {"CHP", "CNC", "CNS", "CNV", "CPC", "LEI", "MAI", "PRE", "PRP", "PRD", "PRI",
           "RDC", "RPO", "RIN", "TMP", "CPP", "LEE", "RDE", "EST", "ESE", "PDE", "DPV"};
constexpr int modalityCount = int(std::size(modalityCodes));

const QString dateFormat = QStringLiteral("dd/MM/yyyy");

} // namespace

QString LicitaconValues::layout(const QDate &end)
{
    if (end < QDate(2017, 12, 1))
        return QStringLiteral("1.3");
    if (end < QDate(2019, 2, 1))
        return QStringLiteral("1.4");
    return QStringLiteral("1.4A");
}

QString LicitaconValues::CabecalhoLicitaCon(const QString &cnpj, const QDate &end,
                                            const QDate &today, const QString &name)
{
    // For an end date of 15/03/2024 the header period runs from 01/01/2024 to 31/03/2024.
    const QDate firstDay(end.year(), 1, 1);
    const QDate lastDay(end.year(), end.month(), end.daysInMonth());
    return ZerosEsquerda(text(cnpj), 14) + u'|' + date(firstDay) + u'|' + date(lastDay) + u'|'
           + date(today) + u'|' + text(name) + u'|';
}

QString LicitaconValues::headerLine(const QString &cabecalho, qint64 lineCount)
{
    // No separator is added here because the header already ends with "|".
    return cabecalho + QString::number(lineCount);
}

QString LicitaconValues::text(const QString &value)
{
    return LineBreaks::controlsAsBlank(value).replace(u'|', u' ');
}

QString LicitaconValues::date(const QDate &value)
{
    return value.isValid() ? value.toString(dateFormat) : QString();
}

QString LicitaconValues::amount(const Decimal &value)
{
    return DecimalFormat::fixed(value.scaledValue(), value.scale(), 2, FormatSettings::brazilian());
}

QString LicitaconValues::courtCode(const QString &stored)
{
    const QString code = stored.left(3);
    // Only an exact "___" prefix means no code, so "__X" is returned as it stands.
    return code == u"___" ? QString() : code;
}

QString LicitaconValues::modalityCode(int especieTce)
{
    // The range check keeps the table index in bounds: 0 or 23 gives the empty text.
    if (especieTce < 1 || especieTce > modalityCount)
        return QString();
    return QString::fromLatin1(modalityCodes[especieTce - 1]);
}

QString LicitaconValues::modalityCodeSql(const QString &column)
{
    // trim: the CASE is a CHAR of the longest code, whose empty code would be three blanks.
    QString sql = QStringLiteral("trim(case ") + modalitySql(column);
    // Species 4, for example, adds "when '4' then" and the fourth code. The compared text comes
    // from modalitySql with its leading zeros removed, so a stored "04" matches.
    for (int especie = 1; especie <= modalityCount; ++especie)
        sql += QStringLiteral(" when '%1' then '%2'").arg(especie).arg(modalityCode(especie));
    return sql + QStringLiteral(" else '' end)");
}

QString LicitaconValues::modalitySql(const QString &column)
{
    return QStringLiteral("trim(leading '0' from trim(%1))").arg(column);
}

QString LicitaconValues::documentType(const QString &estrangeiro, const QString &codTip)
{
    // The foreign flag is tested first, so a foreign creditor is "E" whatever CODTIP holds;
    // documentTypeSql keeps the same order of tests.
    if (estrangeiro == u"S")
        return QStringLiteral("E");
    if (codTip == u"01")
        return QStringLiteral("J");
    if (codTip == u"02")
        return QStringLiteral("F");
    return QStringLiteral("P");
}

QString LicitaconValues::documentTypeSql(const QString &alias)
{
    const QString estrangeiro = QStringLiteral("coalesce(%1.ESTRANGEIRO, 'N')").arg(alias);
    return QStringLiteral("case when %1 = 'S' then 'E' when %2.CODTIP = '01' then 'J' "
                          "when %2.CODTIP = '02' then 'F' else 'P' end")
            .arg(estrangeiro, alias);
}

QString LicitaconValues::processNumber(const QString &procLic)
{
    return procLic.left(6);
}

QString LicitaconValues::processYear(const QString &procLic)
{
    // mid(7, 2) reads zero-based positions 7 and 8, which are characters 8 and 9. A shorter code
    // gives fewer characters or the empty text.
    return procLic.mid(7, 2);
}

QString LicitaconValues::tenderYearOfProcess(const QString &procLic)
{
    return QStringLiteral("20") + processYear(procLic);
}

QString LicitaconValues::wholeNumber(const QString &stored)
{
    if (!isWholeNumber(stored))
        return stored;
    qsizetype firstDigit = 0;
    // The loop stops one short of the end so an all-zero number keeps its last digit: "000" gives
    // "0" and "007" gives "7".
    while (firstDigit < stored.size() - 1 && stored[firstDigit] == u'0')
        ++firstDigit;
    return stored.mid(firstDigit);
}

bool LicitaconValues::isWholeNumber(const QString &text)
{
    if (text.isEmpty())
        return false;
    for (const QChar c : text)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

QString LicitaconValues::documentNumber(const QString &stored)
{
    QString number = stored;
    // For example, "12.345.678/0001-90" becomes "12345678000190".
    number.remove(QRegularExpression(QStringLiteral("[-./ ]")));
    return number;
}

bool LicitaconValues::occursIn(const QString &code, const QString &list)
{
    // The test is on the list's whole text and not its separate entries, so part of an entry, such
    // as "RP" within "RPO", also counts as occurring.
    const QString compact = TiraEspacos(code);
    return !compact.isEmpty() && list.contains(compact);
}

bool LicitaconValues::equals(const QString &code, const QString &expected)
{
    return code.trimmed() == expected;
}
