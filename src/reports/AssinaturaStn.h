#pragma once

#include "platform/report/Region.h"

#include <QString>

#include <array>

// Signature regions of the STN statements: slots side by side over the page width, each a line
// with the signatory's name, CPF and office below it, read from the signatories' pipeline
// (NOMEn, CPFn - CPF13 for the third - and CARGOn).
namespace AssinaturaStn {

inline const QString pipeline = QStringLiteral("ppDBPARAM");

// A region of slots 1 to espacos; slot n prints only when visivel[n - 1].
Region regiao(const QString &name, int espacos, double widthMm, const std::array<bool, 5> &visivel);

// The CPF field of slot n.
QString campoCpf(int slot);

} // namespace AssinaturaStn
