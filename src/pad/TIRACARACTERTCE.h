#pragma once

#include "shell/funcoes.h"

#include <QString>

// The text cleaner of the PAD and procurement writers: the same cleaning as TiraCaracteres,
// under the name those writers call it by. It needs no screen.
inline QString TIRACARACTERTCE(const QString &Texto)
{
    return TiraCaracteres(Texto);
}
