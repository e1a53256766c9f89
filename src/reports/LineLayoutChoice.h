#pragma once

#include <QList>
#include <QString>

#include <compare>
#include <map>
#include <optional>

// Which line table a twelve-month statement uses: the layout year (only 2019 and 2020 have
// tables) and either the national treasury's standard layout or the layout of the client's
// state audit court.
enum class LineLayout { Padrao, SP, RO, GO, PI, MA, RS };

struct LineLayoutKey
{
    int year = 0;
    LineLayout layout = LineLayout::Padrao;

    auto operator<=>(const LineLayoutKey &) const = default;
};

// Flag "S" takes the standard layout whatever the state; any other flag the first state of
// stateLayouts (in that order) that equals uf. No key for another year or an unlisted state.
std::optional<LineLayoutKey> chooseLineLayout(int year, const QString &layoutStn, const QString &uf,
                                              const QList<LineLayout> &stateLayouts);

// "SP", "RO", ... for the state layouts.
QString stateCode(LineLayout layout);

// The routines a catalog holds for the chosen layout; none without a choice or an entry.
template<typename Routines>
const Routines *findLineLayout(const std::map<LineLayoutKey, Routines> &catalog,
                               const std::optional<LineLayoutKey> &key)
{
    if (!key)
        return nullptr;
    const auto found = catalog.find(*key);
    return found == catalog.end() ? nullptr : &found->second;
}
