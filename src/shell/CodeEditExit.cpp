#include "CodeEditExit.h"

#include "funcoes.h"

#include <QLineEdit>

namespace CodeEditExit {

Outcome leave(QLineEdit &code, const std::function<bool(const QString &)> &find,
              const std::function<void()> &pick)
{
    if (EstaVazio(code.text()))
        return Outcome::Blank;
    if (find(code.text()))
        return Outcome::Found;
    code.clear();
    pick();
    return Outcome::Unknown;
}

} // namespace CodeEditExit
