#pragma once

// Internal to platform/ui: the short names of a binding's kinds, listed in the kinds' order.

#include <QString>

#include <array>
#include <cstddef>
#include <optional>

// The index of the kind of that name among the names, if one has it.
template<std::size_t Count>
std::optional<int> kindNamed(const std::array<const char *, Count> &names, const QString &name)
{
    for (std::size_t kind = 0; kind < Count; ++kind) {
        if (name == QLatin1StringView(names[kind]))
            return int(kind);
    }
    return std::nullopt;
}
