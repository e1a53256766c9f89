#include "ExibeModalComFundo.h"

#include "TFrmFundo.h"

#include <QScopeGuard>

#include <memory>

namespace {

int firstFreeLevel()
{
    for (int level = 1; level <= TFrmFundo::levelCount; ++level) {
        if (!TFrmFundo::global(level))
            return level;
    }
    return 0;
}

} // namespace

int ExibeModalComFundo(QDialog *Form)
{
    const int level = firstFreeLevel();
    if (level == 0 || !Form)
        return 0;
    auto background = std::make_unique<TFrmFundo>(level);
    TFrmFundo::global(level) = background.get();
    const auto releaseLevel = qScopeGuard([level] { TFrmFundo::global(level) = nullptr; });
    background->X = Form;
    return background->exec();
}
