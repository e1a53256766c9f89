/*
 * Gives a chart account code's level by matching its zero tail against the table below.
 */
#include "AccountLevel.h"

#include "pad/CodeLevel.h"

#include <array>

namespace {

constexpr int codeLength = 13;

// The first matching entry wins: "1100000000000" is zero from the 3rd character on, so its level
// is "2".
constexpr std::array<CodeLevel::ZeroRun, 8> levels {{
        {2, '1'},
        {3, '2'},
        {4, '3'},
        {5, '4'},
        {6, '5'},
        {8, '6'},
        {10, '7'},
        {12, '8'},
}};

} // namespace

QString AccountLevel::NivelConta(const QString &Conta)
{
    return CodeLevel::of(Conta, codeLength, levels, '9');
}
