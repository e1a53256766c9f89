#include "ElementLevel.h"

#include "pad/CodeLevel.h"

#include <array>

namespace {

constexpr int codeLength = 14;

// The first character of each run of zeros that ends the code, and its level, in the order
// they are tried.
constexpr std::array<CodeLevel::ZeroRun, 8> levels {{
        {2, '1'},
        {3, '2'},
        {4, '3'},
        {5, '4'},
        {7, '5'},
        {9, '6'},
        {11, '7'},
        {13, '8'},
}};

} // namespace

QString ElementLevel::NivelRubrica(const QString &Codigo)
{
    return CodeLevel::of(Codigo, codeLength, levels, '0');
}
