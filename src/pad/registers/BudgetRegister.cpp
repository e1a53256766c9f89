#include "BudgetRegister.h"

#include "RegisterStatements.h"

#include <cstddef>

namespace {

using Kind = RegisterField::Kind;

RegisterField code(const char *name, int width)
{
    return {QString::fromLatin1(name), Kind::Code, width};
}

RegisterField text(const char *name, int width)
{
    return {QString::fromLatin1(name), Kind::Text, width};
}

const RegisterField year = code("ANO", 4);

BudgetRegister orgao()
{
    return {PadItem::ORGAO,
            PadCodeList::Orgao,
            QStringLiteral("ORG_01"),
            {year, code("ORGAO", 2), {QStringLiteral("NOME"), Kind::TrimmedText, 80}},
            &RegisterStatements::orgao,
            QStringLiteral("ORG_02"),
            &RegisterStatements::orgaoLeftOut};
}

BudgetRegister uniorcam()
{
    return {PadItem::UNIORCAM,
            PadCodeList::UnidOrcam,
            QStringLiteral("UNI_01"),
            {year, code("ORGAO", 2), code("UNIDADE", 2), text("NOME", 80), code("CODTCE", 2),
             code("CGC", 14)},
            &RegisterStatements::uniorcam,
            QStringLiteral("UNI_02"),
            &RegisterStatements::uniorcamLeftOut};
}

BudgetRegister funcao()
{
    return {PadItem::FUNCAO,
            PadCodeList::Funcao,
            QStringLiteral("FUN_01"),
            {year, code("FUNCAO", 2), text("NOME", 80)},
            &RegisterStatements::funcao};
}

BudgetRegister subfunc()
{
    return {PadItem::SUBFUNC,
            PadCodeList::SubFuncao,
            QStringLiteral("SUB_01"),
            {year, code("SUBFUNCAO", 3), text("NOME", 80)},
            &RegisterStatements::subfuncao};
}

BudgetRegister programa()
{
    return {PadItem::PROGRAMA,
            PadCodeList::Programa,
            QStringLiteral("PRG_01"),
            {year, code("PROGRAMA", 4), text("NOME", 80)},
            &RegisterStatements::programa};
}

BudgetRegister projativ()
{
    return {PadItem::PROJATIV,
            PadCodeList::ProjAtiv,
            QStringLiteral("PRJ_01"),
            {year, code("PROJATIV", 5), text("NOME", 80), code("TIPO", 2)},
            &RegisterStatements::projativ};
}

// The element code of the register is written as "0" followed by its 14 digits, cut as EMPENHO
// cuts it; a 15-digit code of the code list keeps its 15 digits.
BudgetRegister rubrica()
{
    return {PadItem::RUBRICA,
            PadCodeList::Rubrica,
            QStringLiteral("RUB_01"),
            {year,
             {QStringLiteral("CATEC"), Kind::Element, 15},
             text("NOME", 110),
             text("TIPO_CAT", 1),
             {QStringLiteral("NIVEL"), Kind::ElementLevel, 2}},
            &RegisterStatements::rubrica};
}

} // namespace

const std::array<BudgetRegister, BudgetRegister::Count> &BudgetRegister::all()
{
    static const std::array<BudgetRegister, Count> registers {
            orgao(), uniorcam(), funcao(), subfunc(), programa(), projativ(), rubrica()};
    return registers;
}

// The seven items stand together in the item list, in the order of all().
const BudgetRegister &BudgetRegister::of(PadItem item)
{
    return all().at(std::size_t(int(item) - int(PadItem::ORGAO)));
}
