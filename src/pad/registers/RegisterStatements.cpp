/*
 * Builds the SQL of the register statements as strings. Each register statement selects the year
 * as a bound text column first, and withYear binds :ANO to the run's year. With vCadRelacFicha "S"
 * organs and units are narrowed to those allocations name, and the entity type adds court-code
 * conditions. The two LeftOut statements repeat those conditions to list, as ROW_KEY and MISSING,
 * the rows they drop for a null column. rubrica unions three element selections.
 */
#include "RegisterStatements.h"

#include "pad/PadEntityType.h"
#include "pad/PadRun.h"

#include <QStringList>

namespace {

// It ends in a comma because the register's own columns follow it in each statement.
const QString year = QStringLiteral("CAST(:ANO AS VARCHAR(4)) AS ANO, ");

NamedStatement withYear(const QString &sql, const PadRun &run)
{
    return {sql, {{QStringLiteral("ANO"), Value(run.year)}}};
}

bool listsOnlyAllocated(const PadRun &run)
{
    // Only the exact text "S" narrows organs and units to those with allocations.
    return run.parameters.vCadRelacFicha == u"S";
}

QString unitTypeCondition(const QString &tipo)
{
    // Type "1" drops court code '02', type "2" keeps only '02', and other types add nothing. A
    // null CODTCE fails both comparisons, so such units are dropped for types 1 and 2, which
    // uniorcamLeftOut reports.
    if (tipo == u"1")
        return QStringLiteral(" AND CODTCE <> '02' ");
    if (tipo == u"2")
        return QStringLiteral(" AND CODTCE = '02' ");
    return QString();
}

// The elements the commitments use, with the element code ending in catec, once per year of use
// (the commitment's year of origin when carried over).
QString usedElements(const QString &catec)
{
    // The year is ANO_RESTO, else the first four characters of DATAE, else the run's year; an
    // empty ANO_RESTO is made null so that COALESCE passes over it. catec supplies the code's tail
    // after the element.
    return QStringLiteral("SELECT DISTINCT   A.CATEGORIA||A.GRUPO||A.MODALIDADE||A.ELEMENTO||")
           + catec
           + QStringLiteral(
                   " AS CATEC,   A.NOME, A.TIPO_CAT, coalesce(COALESCE(case when B.ANO_RESTO = "
                   "'' then null else B.ANO_RESTO end, SUBSTRING(B.DATAE FROM 1 FOR 4)), "
                   "CAST(:ANO AS VARCHAR(4))) AS ANO "
                   "FROM DESPES B INNER JOIN TABCATEC A ON A.CATEC = B.CATEC "
                   "WHERE A.VALIDO = 'S' ");
}

// The elements no commitment uses, at their own breakdown, in the run's year.
const QString unusedElements = QStringLiteral(
        "SELECT DISTINCT   A.CATEGORIA||A.GRUPO||A.MODALIDADE||A.ELEMENTO||A.DESDOBRO||'000000' "
        "AS CATEC,   A.NOME, A.TIPO_CAT, CAST(:ANO AS VARCHAR(4)) AS ANO FROM TABCATEC A "
        "WHERE A.VALIDO = 'S' AND NOT EXISTS (SELECT 1 FROM DESPES B WHERE B.CATEC = A.CATEC) ");

// Joins the rows of A (TABORGAO or TABUNIDADE) that an allocation of any entity names by the
// code columns: the allocations' distinct codes are read in one pass, as DESDIS has no index on
// them, instead of once for each register row.
QString allocated(const QStringList &columns)
{
    // For PODER and ORGAO this gives "INNER JOIN (SELECT DISTINCT B.PODER, B.ORGAO FROM DESDIS B)
    // D ON D.PODER = A.PODER AND D.ORGAO = A.ORGAO "; the trailing blank lets WHERE follow.
    QStringList matches;
    for (const QString &column : columns)
        matches << QStringLiteral("D.%1 = A.%1").arg(column);
    return QStringLiteral("INNER JOIN (SELECT DISTINCT B.") + columns.join(QStringLiteral(", B."))
           + QStringLiteral(" FROM DESDIS B) D ON ") + matches.join(QStringLiteral(" AND ")) + u' ';
}

} // namespace

NamedStatement RegisterStatements::orgao(const PadRun &run, Connection &connection)
{
    QString sql = QStringLiteral(" SELECT DISTINCT ") + year
                  + QStringLiteral("A.ORGAO, A.NOME FROM TABORGAO A ");
    // The join has to precede WHERE, so it is appended before the power condition.
    if (listsOnlyAllocated(run))
        sql += allocated({QStringLiteral("PODER"), QStringLiteral("ORGAO")});
    sql += QStringLiteral("WHERE A.PODER < 90 ");
    // An organ whose units all have court code '02' or null is dropped here; orgaoLeftOut reports
    // those with a null.
    if (PadEntityType::lookUp(connection, run.entity).tipo == u"1") {
        sql += QStringLiteral(" AND EXISTS (SELECT ORGAO FROM TABUNIDADE WHERE TABUNIDADE.ORGAO "
                              "= A.ORGAO AND TABUNIDADE.CODTCE <> '02') ");
    }
    return withYear(sql + QStringLiteral(" ORDER BY A.PODER, A.ORGAO"), run);
}

// Units by power, organ and unit, so that a run is repeatable.
NamedStatement RegisterStatements::uniorcam(const PadRun &run, Connection &connection)
{
    const PadEntityType type
            = PadEntityType::lookUp(connection, run.entity, PadEntityType::Fallback::OtherTypes);
    QString sql = QStringLiteral(" SELECT DISTINCT ") + year
                  + QStringLiteral("A.ORGAO, A.UNIDADE, A.NOME, A.CODTCE, "
                                   "CAST(:CGC AS VARCHAR(18)) AS CGC  FROM TABUNIDADE A ");
    if (listsOnlyAllocated(run))
        sql += allocated(
                {QStringLiteral("PODER"), QStringLiteral("ORGAO"), QStringLiteral("UNIDADE")});
    sql += QStringLiteral(" WHERE A.PODER < 90 ") + unitTypeCondition(type.tipo);
    NamedStatement statement
            = withYear(sql + QStringLiteral(" ORDER BY A.PODER, A.ORGAO, A.UNIDADE"), run);
    // CGC is bound after withYear has bound ANO, and every row carries that same value.
    statement.setParam(QStringLiteral("CGC"), Value(type.cgc));
    return statement;
}

NamedStatement RegisterStatements::orgaoLeftOut(const PadRun &run, Connection &connection)
{
    QString sql = QStringLiteral("SELECT 'ORGAO: ' || A.ORGAO AS ROW_KEY, 'TABUNIDADE.CODTCE' AS "
                                 "MISSING FROM TABORGAO A WHERE A.PODER < 90 ");
    // Only a type-1 entity's organs depend on their units' court codes.
    if (PadEntityType::lookUp(connection, run.entity).tipo != u"1")
        sql += QStringLiteral("AND 1 = 0 ");
    // Organs with no unit other than '02' and at least one null court code: units '02' and null
    // are reported, units '02' alone are not, since that organ is dropped by its codes rather than
    // by a null.
    sql += QStringLiteral("AND NOT EXISTS (SELECT 1 FROM TABUNIDADE U WHERE U.ORGAO = A.ORGAO AND "
                          "U.CODTCE <> '02') AND EXISTS (SELECT 1 FROM TABUNIDADE U WHERE "
                          "U.ORGAO = A.ORGAO AND U.CODTCE IS NULL) ");
    if (listsOnlyAllocated(run)) {
        sql += QStringLiteral(" AND EXISTS (SELECT B.ORGAO FROM DESDIS B WHERE B.PODER = A.PODER "
                              "AND B.ORGAO = A.ORGAO) ");
    }
    return {sql + QStringLiteral("ORDER BY A.PODER, A.ORGAO"), {}};
}

NamedStatement RegisterStatements::uniorcamLeftOut(const PadRun &run, Connection &connection)
{
    const QString tipo
            = PadEntityType::lookUp(connection, run.entity, PadEntityType::Fallback::OtherTypes)
                      .tipo;
    // PODER is checked first, so a unit without a power is reported for it even when its court
    // code is null too.
    QString sql = QStringLiteral("SELECT 'UNIDADE: ' || A.ORGAO || A.UNIDADE AS ROW_KEY, CASE WHEN "
                                 "A.PODER IS NULL THEN 'TABUNIDADE.PODER' ELSE "
                                 "'TABUNIDADE.CODTCE' END AS MISSING FROM TABUNIDADE A "
                                 "WHERE (A.PODER IS NULL");
    // Court codes filter units only for types 1 and 2, as in unitTypeCondition; for other types
    // only units without a power are listed.
    if (tipo == u"1" || tipo == u"2")
        sql += QStringLiteral(" OR (A.PODER < 90 AND A.CODTCE IS NULL)");
    sql += QStringLiteral(") ");
    if (listsOnlyAllocated(run)) {
        // The "A.PODER IS NULL" branch lets a unit without a power still match its allocations by
        // organ and unit, as PODER = null never holds.
        sql += QStringLiteral(" AND EXISTS (SELECT B.ORGAO FROM DESDIS B WHERE (B.PODER = A.PODER "
                              "OR A.PODER IS NULL) AND B.ORGAO = A.ORGAO AND B.UNIDADE = "
                              "A.UNIDADE) ");
    }
    return {sql + QStringLiteral("ORDER BY A.ORGAO, A.UNIDADE"), {}};
}

NamedStatement RegisterStatements::funcao(const PadRun &run, Connection &)
{
    // The connection is unused: the registers of functions, subfunctions, programmes and projects
    // take no entity or type condition.
    return withYear(
            QStringLiteral("SELECT DISTINCT ") + year
                    + QStringLiteral("A.FUNCAO, A.NOME FROM TABFUNCAO A  ORDER BY A.FUNCAO"),
            run);
}

NamedStatement RegisterStatements::subfuncao(const PadRun &run, Connection &)
{
    return withYear(QStringLiteral("SELECT DISTINCT ") + year
                            + QStringLiteral("A.SUBFUNCAO, A.NOME FROM TABSUBFUNCAO A  "
                                             "ORDER BY A.SUBFUNCAO"),
                    run);
}

NamedStatement RegisterStatements::programa(const PadRun &run, Connection &)
{
    return withYear(QStringLiteral("SELECT DISTINCT ") + year
                            + QStringLiteral("A.PROGRAMA, A.NOME FROM TABPROGRAMA A  "
                                             "ORDER BY A.PROGRAMA"),
                    run);
}

NamedStatement RegisterStatements::projativ(const PadRun &run, Connection &)
{
    // Every project or activity row carries the constant 2 as TIPO.
    return withYear(QStringLiteral("SELECT DISTINCT ") + year
                            + QStringLiteral("A.PROJATIV, A.NOME, 2 AS TIPO FROM TABPROJATIV A  "
                                             "ORDER BY A.PROJATIV"),
                    run);
}

// By element code, then year, so that a run is repeatable.
NamedStatement RegisterStatements::rubrica(const PadRun &run, Connection &)
{
    // Three selections: used elements at their own breakdown with '000000'; used elements with the
    // commitment's breakdown and sub-breakdown, dots removed, falling back to the element's
    // breakdown and '000000'; unused elements. UNION drops duplicates: a commitment with no
    // breakdown or sub-breakdown of its own yields the same code in the first two, listed once.
    const QString elements
            = usedElements(QStringLiteral("A.DESDOBRO||'000000'")) + QStringLiteral("UNION ")
              + usedElements(QStringLiteral("COALESCE(B.DESDOBRO, A.DESDOBRO)||"
                                            "COALESCE(REPLACE(B.SUBDESDOBRO,'.',''), '000000')"))
              + QStringLiteral("UNION ") + unusedElements;
    // The outer ORDER BY sorts the whole union; ANO is text, so years sort as strings of four
    // characters.
    return withYear(QStringLiteral("SELECT ANO, CATEC, NOME, TIPO_CAT, CATEC AS NIVEL FROM (")
                            + elements + QStringLiteral(") ORDER BY CATEC, ANO"),
                    run);
}
