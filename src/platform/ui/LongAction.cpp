#include "LongAction.h"

#include "KindNames.h"

#include <QScopeGuard>
#include <QVariant>

#include <array>

namespace {

constexpr const char *controlProperty = "acaoLonga";

constexpr std::array<const char *, LongAction::KindCount> names {
        "pad",     "licitacon",  "visualizacao", "bvmovant", "sequencia",
        "liberar", "auxiliares", "anoanterior",  "imprimir", "salvar",
};

LongAction::Watcher &watcher()
{
    static LongAction::Watcher watching;
    return watching;
}

} // namespace

QString LongAction::name(Kind kind)
{
    return QString::fromLatin1(names.at(kind));
}

std::optional<LongAction::Kind> LongAction::named(const QString &name)
{
    const std::optional<int> kind = kindNamed(names, name);
    return kind ? std::optional(Kind(*kind)) : std::nullopt;
}

bool LongAction::usesDatabase(Kind kind)
{
    return kind != ReportExport;
}

std::optional<LongAction::Kind> LongAction::of(const QObject &control)
{
    return named(control.property(controlProperty).toString());
}

void LongAction::run(Kind kind, const std::function<void()> &work)
{
    const Watcher watching = watcher();
    if (watching)
        watching(kind, true);
    const auto ended = qScopeGuard([&watching, kind] {
        if (watching)
            watching(kind, false);
    });
    work();
}

void LongAction::setWatcher(Watcher watching)
{
    watcher() = std::move(watching);
}

void LongAction::mark(QObject &control, Kind kind)
{
    control.setProperty(controlProperty, name(kind));
}
