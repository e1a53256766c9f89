#include "StoreAction.h"

#include <QVariant>

#include <array>

namespace {

constexpr const char *storeProperty = "gravacao";

constexpr std::array<const char *, StoreAction::KindCount> storeNames {
        "parametros", "unidades", "codigos", "licitacao", "contrato",
};

} // namespace

QString StoreAction::name(Kind kind)
{
    return QString::fromLatin1(storeNames.at(kind));
}

std::optional<StoreAction::Kind> StoreAction::named(const QString &name)
{
    for (int kind = 0; kind < KindCount; ++kind) {
        if (name == QLatin1StringView(storeNames.at(kind)))
            return Kind(kind);
    }
    return std::nullopt;
}

std::optional<StoreAction::Kind> StoreAction::of(const QObject &control)
{
    return named(control.property(storeProperty).toString());
}

void StoreAction::mark(QObject &control, Kind kind)
{
    control.setProperty(storeProperty, name(kind));
}
