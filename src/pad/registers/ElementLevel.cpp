#include "ElementLevel.h"

#include <array>
#include <utility>

namespace {

constexpr int codeLength = 14;

// The first character (1-based) of each run of zeros that ends the code, and its level, in
// the order they are tried.
constexpr std::array<std::pair<int, char>, 8> levels {{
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

// Only the characters up to the 14th are looked at; a shorter code matches no run.
QString ElementLevel::NivelRubrica(const QString &Codigo)
{
    for (const auto &[first, level] : levels) {
        const int count = codeLength - first + 1;
        if (Codigo.mid(first - 1, count) == QString(count, u'0'))
            return QString(QChar::fromLatin1(level));
    }
    return QStringLiteral("0");
}
