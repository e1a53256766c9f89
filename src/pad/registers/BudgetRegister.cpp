#include "BudgetRegister.h"

#include "RegisterStatements.h"

#include "pad/CommitmentClassification.h"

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

using Reason = RegisterCodeUse::Reason;
using Gap = PadRegisterGaps::Gap;

// A reason that holds when no row of table has the used code: match is the condition on its
// rows R and the used code's columns U.K1...
Reason unregistered(const QString &table, const QString &match)
{
    return {QStringLiteral("NOT EXISTS (SELECT 1 FROM %1 R WHERE %2)").arg(table, match), table};
}

// A reason that holds when a row of table with the used code has column null, which keeps it
// out of the file.
Reason emptyColumn(const QString &table, const QString &match, const QString &column)
{
    return {QStringLiteral("EXISTS (SELECT 1 FROM %1 R WHERE %2 AND R.%3 IS NULL)")
                    .arg(table, match, column),
            table + u'.' + column, Gap::Value};
}

// The use of a register whose rows hold one code in column, as the allocations hold it; a
// carried-over commitment writes the code of its old classification, commitmentCode.
RegisterCodeUse oneCodeUse(const QString &findingCode, const QString &table, const QString &column,
                           const QString &commitmentCode)
{
    return {findingCode,
            {commitmentCode},
            {QStringLiteral("B.") + column},
            {unregistered(table, QStringLiteral("R.%1 = U.K1").arg(column))},
            table};
}

// A reason that holds when a row of table has column null and the other code column of the
// used code, match: the row that would hold the code may be that one.
Reason emptyCodeColumn(const QString &table, const QString &match, const QString &column)
{
    return {QStringLiteral("EXISTS (SELECT 1 FROM %1 R WHERE R.%2 IS NULL AND %3)")
                    .arg(table, column, match),
            table + u'.' + column, Gap::Value};
}

const QString organMatch = QStringLiteral("R.ORGAO = U.K1");
const QString unitMatch = QStringLiteral("R.ORGAO = U.K1 AND R.UNIDADE = U.K2");
const QString elementMatch = QStringLiteral(
        "R.CATEGORIA||R.GRUPO||R.MODALIDADE||R.ELEMENTO = SUBSTRING(U.K1 FROM 1 FOR 6)");

// An organ is listed when it is registered, of a power below 90, with a unit of the entity's
// kind (a type-1 entity's) and, by the setting, with allocations.
RegisterCodeUse organUse()
{
    return {QStringLiteral("ORG_03"),
            {CommitmentClassification::organ()},
            {QStringLiteral("B.ORGAO")},
            {unregistered(QStringLiteral("TABORGAO"), organMatch),
             unregistered(QStringLiteral("TABUNIDADE"), organMatch),
             emptyColumn(QStringLiteral("DESDIS"), organMatch, QStringLiteral("PODER"))},
            QStringLiteral("TABORGAO listado para a entidade"),
            {QStringLiteral("DESDIS.ORGAO")}};
}

RegisterCodeUse unitUse()
{
    return {QStringLiteral("UNI_03"),
            {CommitmentClassification::organ(), CommitmentClassification::unit()},
            {QStringLiteral("B.ORGAO"), QStringLiteral("B.UNIDADE")},
            {emptyCodeColumn(QStringLiteral("TABUNIDADE"), QStringLiteral("R.UNIDADE = U.K2"),
                             QStringLiteral("ORGAO")),
             emptyCodeColumn(QStringLiteral("TABUNIDADE"), organMatch, QStringLiteral("UNIDADE")),
             unregistered(QStringLiteral("TABUNIDADE"), unitMatch),
             emptyColumn(QStringLiteral("TABUNIDADE"), unitMatch, QStringLiteral("PODER")),
             emptyColumn(QStringLiteral("TABUNIDADE"), unitMatch, QStringLiteral("CODTCE")),
             emptyColumn(QStringLiteral("DESDIS"), unitMatch, QStringLiteral("PODER"))},
            QStringLiteral("TABUNIDADE listado para a entidade"),
            {QStringLiteral("DESDIS.ORGAO"), QStringLiteral("DESDIS.UNIDADE")}};
}

// The commitments' elements at the level EMPENHO writes them; the allocations' elements have
// no breakdown and are not looked up.
RegisterCodeUse elementUse()
{
    return {QStringLiteral("RUB_02"),
            {CommitmentClassification::element()},
            {},
            {unregistered(QStringLiteral("TABCATEC"), elementMatch),
             emptyColumn(QStringLiteral("TABCATEC"), elementMatch, QStringLiteral("VALIDO")),
             {QStringLiteral("EXISTS (SELECT 1 FROM DESPES P INNER JOIN DESDIS R ON R.FICHA = "
                             "P.FICHA WHERE P.CATEC IS NULL AND ")
                      + elementMatch + u')',
              QStringLiteral("DESPES.CATEC"), Gap::Value}},
            QStringLiteral("TABCATEC com VALIDO = 'S'")};
}

BudgetRegister orgao()
{
    BudgetRegister budgetRegister {
            PadItem::ORGAO,
            PadCodeList::Orgao,
            QStringLiteral("ORG_01"),
            {year, code("ORGAO", 2), {QStringLiteral("NOME"), Kind::TrimmedText, 80}},
            &RegisterStatements::orgao,
            QStringLiteral("ORG_02"),
            &RegisterStatements::orgaoLeftOut};
    budgetRegister.codeUse = organUse();
    return budgetRegister;
}

BudgetRegister uniorcam()
{
    BudgetRegister budgetRegister {PadItem::UNIORCAM,
                                   PadCodeList::UnidOrcam,
                                   QStringLiteral("UNI_01"),
                                   {year, code("ORGAO", 2), code("UNIDADE", 2), text("NOME", 80),
                                    code("CODTCE", 2), code("CGC", 14)},
                                   &RegisterStatements::uniorcam,
                                   QStringLiteral("UNI_02"),
                                   &RegisterStatements::uniorcamLeftOut};
    budgetRegister.codeUse = unitUse();
    return budgetRegister;
}

BudgetRegister funcao()
{
    BudgetRegister budgetRegister {PadItem::FUNCAO,
                                   PadCodeList::Funcao,
                                   QStringLiteral("FUN_01"),
                                   {year, code("FUNCAO", 2), text("NOME", 80)},
                                   &RegisterStatements::funcao};
    budgetRegister.codeUse
            = oneCodeUse(QStringLiteral("FUN_02"), QStringLiteral("TABFUNCAO"),
                         QStringLiteral("FUNCAO"), CommitmentClassification::function());
    return budgetRegister;
}

BudgetRegister subfunc()
{
    BudgetRegister budgetRegister {PadItem::SUBFUNC,
                                   PadCodeList::SubFuncao,
                                   QStringLiteral("SUB_01"),
                                   {year, code("SUBFUNCAO", 3), text("NOME", 80)},
                                   &RegisterStatements::subfuncao};
    budgetRegister.codeUse
            = oneCodeUse(QStringLiteral("SUB_02"), QStringLiteral("TABSUBFUNCAO"),
                         QStringLiteral("SUBFUNCAO"), CommitmentClassification::subfunction());
    return budgetRegister;
}

BudgetRegister programa()
{
    BudgetRegister budgetRegister {PadItem::PROGRAMA,
                                   PadCodeList::Programa,
                                   QStringLiteral("PRG_01"),
                                   {year, code("PROGRAMA", 4), text("NOME", 80)},
                                   &RegisterStatements::programa};
    budgetRegister.codeUse
            = oneCodeUse(QStringLiteral("PRG_02"), QStringLiteral("TABPROGRAMA"),
                         QStringLiteral("PROGRAMA"), CommitmentClassification::program());
    return budgetRegister;
}

BudgetRegister projativ()
{
    BudgetRegister budgetRegister {PadItem::PROJATIV,
                                   PadCodeList::ProjAtiv,
                                   QStringLiteral("PRJ_01"),
                                   {year, code("PROJATIV", 5), text("NOME", 80), code("TIPO", 2)},
                                   &RegisterStatements::projativ};
    budgetRegister.codeUse
            = oneCodeUse(QStringLiteral("PRJ_02"), QStringLiteral("TABPROJATIV"),
                         QStringLiteral("PROJATIV"), CommitmentClassification::project());
    return budgetRegister;
}

// The element code of the register is written as "0" followed by its 14 digits, cut as EMPENHO
// cuts it; a 15-digit code of the code list keeps its 15 digits.
BudgetRegister rubrica()
{
    BudgetRegister budgetRegister {PadItem::RUBRICA,
                                   PadCodeList::Rubrica,
                                   QStringLiteral("RUB_01"),
                                   {year,
                                    {QStringLiteral("CATEC"), Kind::Element, 15},
                                    text("NOME", 110),
                                    text("TIPO_CAT", 1),
                                    {QStringLiteral("NIVEL"), Kind::ElementLevel, 2}},
                                   &RegisterStatements::rubrica};
    budgetRegister.codeUse = elementUse();
    return budgetRegister;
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
