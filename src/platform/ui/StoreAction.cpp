#include "StoreAction.h"

#include "KindNames.h"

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
    const std::optional<int> kind = kindNamed(storeNames, name);
    return kind ? std::optional(Kind(*kind)) : std::nullopt;
}

std::optional<StoreAction::Kind> StoreAction::of(const QObject &control)
{
    return named(control.property(storeProperty).toString());
}

void StoreAction::mark(QObject &control, Kind kind)
{
    control.setProperty(storeProperty, name(kind));
}
