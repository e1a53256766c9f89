/*
 * Picks the layout key of a twelve-month statement from the year, the STN flag and the client's
 * state. It also maps each state layout to its two-letter code.
 */
#include "LineLayoutChoice.h"

std::optional<LineLayoutKey> chooseLineLayout(int year, const QString &layoutStn, const QString &uf,
                                              const QList<LineLayout> &stateLayouts)
{
    if (year != 2019 && year != 2020)
        return std::nullopt;
    // This check comes before the state loop, so flag "S" wins even when uf is in stateLayouts.
    if (layoutStn == u"S")
        return LineLayoutKey {year, LineLayout::Padrao};
    for (const LineLayout layout : stateLayouts) {
        if (uf == stateCode(layout))
            return LineLayoutKey {year, layout};
    }
    return std::nullopt;
}

QString stateCode(LineLayout layout)
{
    switch (layout) {
    case LineLayout::Padrao:
        return QString();
    case LineLayout::SP:
        return QStringLiteral("SP");
    case LineLayout::RO:
        return QStringLiteral("RO");
    case LineLayout::GO:
        return QStringLiteral("GO");
    case LineLayout::PI:
        return QStringLiteral("PI");
    case LineLayout::MA:
        return QStringLiteral("MA");
    case LineLayout::RS:
        return QStringLiteral("RS");
    }
    // Reached only for a value outside the enumerators, which gets the same empty code as Padrao.
    return QString();
}
