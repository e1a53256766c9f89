#pragma once

#include "reports/TdmRelOutros.h"

#include <QStringList>

class IniFile;

// What the "Outros" screen keeps of annex V between uses, in section ANEXO_5 of
// KOVALPARAM.INI: the population as typed and the thirteen amounts of columns A and C. The
// amounts are written with two decimals, a decimal comma and no grouping, each followed by
// ";", whatever the user's number settings; they are read with a comma or a point.
struct ParametrosAnexo5
{
    static inline const QString secao = QStringLiteral("ANEXO_5");

    QString habitantes;
    TdmRelOutros::Quadro subsDepEstadual {};
    TdmRelOutros::Quadro subsFixVereador {};

    // A missing part, or one that is not a number, reads as 0 and its key goes to invalidas
    // (once per key). An empty key leaves its amounts at 0.
    static ParametrosAnexo5 le(const IniFile &ini, QStringList *invalidas);
    // Raises InOutError when the file cannot be written.
    void grava(IniFile &ini) const;

    static QString texto(const TdmRelOutros::Quadro &quadro);
};
