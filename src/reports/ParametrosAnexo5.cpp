/*
 * Reads and writes the ANEXO_5 section. le fills a ParametrosAnexo5 from the ini file through
 * readQuadro, which parses each key's ";"-separated text into a quadro of amounts. grava writes
 * the population and both quadros back through texto, and raises InOutError on the first write
 * that fails.
 */
#include "reports/ParametrosAnexo5.h"

#include "platform/ini/IniFile.h"
#include "platform/text/InOutError.h"

#include <optional>

namespace {

const QString chaveHabitantes = QStringLiteral("HABITANTES");
const QString chaveA = QStringLiteral("QUADRO1_A");
const QString chaveC = QStringLiteral("QUADRO1_C");

std::optional<Decimal> amountOf(QString part)
{
    // A comma and a point both serve as the decimal separator: " 1234,5 " becomes "1234.5", which
    // rescaled to two decimals is 1234.50.
    part = part.trimmed().replace(QLatin1Char(','), QLatin1Char('.'));
    if (part.isEmpty())
        return std::nullopt;
    const std::optional<Decimal> value = Decimal::fromString(part);
    if (!value)
        return std::nullopt;
    return value->rescaled(2);
}

// The thirteen amounts of the key; false when a part is missing or not a number.
bool readQuadro(const IniFile &ini, const QString &key, TdmRelOutros::Quadro &quadro)
{
    const QString text = ini.ReadString(ParametrosAnexo5::secao, key, QString());
    // Zeroing first means a part that fails keeps 0 in its month, and a missing or empty key reads
    // as all zeros and counts as valid.
    quadro.fill(Decimal(0, 2));
    if (text.isEmpty())
        return true;
    const QStringList parts = text.split(QLatin1Char(';'));
    bool valid = true;
    // Each month reads the part at its own index. With "1;2;" the parts are "1", "2" and "", so
    // months 0 and 1 get 1.00 and 2.00, and every later month stays 0 and makes the result false.
    for (size_t month = 0; month < quadro.size(); ++month) {
        const std::optional<Decimal> value = qsizetype(month) < parts.size()
                                                     ? amountOf(parts[qsizetype(month)])
                                                     : std::nullopt;
        if (value)
            quadro[month] = *value;
        else
            valid = false;
    }
    return valid;
}

void write(IniFile &ini, const QString &key, const QString &value)
{
    if (!ini.WriteString(ParametrosAnexo5::secao, key, value))
        throw InOutError(ini.errorString());
}

} // namespace

ParametrosAnexo5 ParametrosAnexo5::le(const IniFile &ini, QStringList *invalidas)
{
    ParametrosAnexo5 parametros;
    parametros.habitantes = ini.ReadString(secao, chaveHabitantes, QString());
    // The key is appended only when a list was given, so a null invalidas just drops the report.
    if (!readQuadro(ini, chaveA, parametros.subsDepEstadual) && invalidas)
        invalidas->append(chaveA);
    if (!readQuadro(ini, chaveC, parametros.subsFixVereador) && invalidas)
        invalidas->append(chaveC);
    return parametros;
}

void ParametrosAnexo5::grava(IniFile &ini) const
{
    write(ini, chaveHabitantes, habitantes);
    write(ini, chaveA, texto(subsDepEstadual));
    write(ini, chaveC, texto(subsFixVereador));
}

QString ParametrosAnexo5::texto(const TdmRelOutros::Quadro &quadro)
{
    QString text;
    // Every amount, the last included, ends with ";". So n amounts give n+1 parts when split, and
    // readQuadro never reads the trailing empty one.
    for (const Decimal &amount : quadro)
        text += amount.rescaled(2).toString().replace(QLatin1Char('.'), QLatin1Char(','))
                + QLatin1Char(';');
    return text;
}
