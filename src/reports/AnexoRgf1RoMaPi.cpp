#include "AnexoRgf1Estados.h"

#include "reports/AnexoRgf1Padrao.h"
#include "reports/AnexoRgf1RowDef.h"
#include "reports/AnexoRgf1Template.h"

#include <vector>

namespace {

using namespace AnexoRgf1Padrao;

// The deductions from IRRF revenue: deduction lines of the revenue codes kept by the court.
QString irrfDeduction(const QString &deducted)
{
    return QStringLiteral(" AND (Y.CODRE LIKE '9%') AND (Y.CODRE NOT LIKE '999%') AND (Y.CODRE "
                          "NOT LIKE '95%') AND (Y.CODRE NOT LIKE '97%')  AND ")
           + deducted;
}

const QString nothingCatec = QStringLiteral(" (B.CATEC LIKE '-1%') ");

QString roLine3Current()
{
    static const QStringList excluded
            = {QStringLiteral("'3.1.90.92.98%'"), QStringLiteral("'3.1.90.94.98%'"),
               QStringLiteral("'3.1.91.92.04%'"), QStringLiteral("'3.1.91.92.98%'"),
               QStringLiteral("'3.1.91.94.98%'")};
    QStringList tests;
    for (const QString &test : testesL(1)) {
        if (!excluded.contains(test.section(u' ', -1)))
            tests << test;
    }
    return qualquer(tests);
}

QString firstTenOfL2()
{
    return qualquer(testesL(2).mid(0, 10));
}

// Line 16: IRRF on personnel income, counted only when the parameter IRRF is "S".
QString roIrrf(const AnexoRgf1Statement &statement)
{
    if (statement.settings.IRRF != u"S") {
        const QString none = QStringLiteral(" AND (Y.CODRE LIKE '-1%') ");
        return AnexoRgf1Template::receita(statement, none, none);
    }
    return AnexoRgf1Template::receita(
            statement, QStringLiteral(" AND (Y.CODRE LIKE '1113.03.1%') "),
            irrfDeduction(QStringLiteral("(X.CODRE LIKE '1113.03.1%') ")));
}

// Line 17: the PACS/PSF programmes, read as revenue or as expense by PACS_RE_DESP.
QString roPacs(const AnexoRgf1Statement &statement, bool variantePrevia)
{
    const AnexoRgf1Settings &settings = statement.settings;
    QString condicao;
    QString rev;
    QString ded;
    if (settings.PACS != u"S") {
        condicao = QStringLiteral("  (B.CATEC LIKE '-1%') ");
        rev = ded = QStringLiteral("  AND (Y.CODRE LIKE '-1%') ");
    } else if (variantePrevia) {
        QString pacs = settings.FILTRO_PACS_2018;
        condicao = pacs + QStringLiteral(" AND (B.CATEC LIKE '3.1%') ");
        rev = QStringLiteral("AND ")
              + QString(pacs).replace(QStringLiteral("C."), QStringLiteral("Y."));
        ded = QStringLiteral(" AND (Y.CODRE LIKE '9%') AND (Y.CODRE NOT LIKE '999%') AND (Y.CODRE "
                             "NOT LIKE '95%') AND (Y.CODRE NOT LIKE '97%') AND ")
              + pacs.replace(QStringLiteral("C."), QStringLiteral("X."));
    } else {
        condicao
                = QStringLiteral(" (C.FONCODIGO IN ('07','27','28')) AND (C.FONRO IN (9, 10, 11))  "
                                 "AND (B.CATEC LIKE '3.1%') ");
        rev = QStringLiteral(
                " AND (Y.FONCODIGO IN ('07','27','28')) AND (Y.FONRO IN (9, 10, 11)) ");
        ded = irrfDeduction(QStringLiteral("(X.FONCODIGO IN ('07','27','28')) AND (X.FONRO IN (9, "
                                           "10, 11)) "));
    }
    if (settings.PACS_RE_DESP == u"R")
        return AnexoRgf1Template::receita(statement, rev, ded);
    return AnexoRgf1Template::liquidacao(statement, condicao, QString());
}

// Line 18: the indemnity items, counted only when the parameter VERBAS is "S".
QString roVerbas(const AnexoRgf1Statement &statement)
{
    const QString condicao = statement.settings.VERBAS == u"S" ? QStringLiteral(
                                     "(B.CATEC LIKE '3.1.90.11.42%' OR B.CATEC LIKE "
                                     "'3.1.90.11.44%' OR B.CATEC LIKE '3.1.90.11.45%' OR "
                                     "B.CATEC LIKE '3.1.90.11.47%')")
                                                               : nothingCatec;
    return AnexoRgf1Template::liquidacao(statement, condicao, QString());
}

const QString terceirizacaoRo = QStringLiteral(
        "(COALESCE(B.CATEC_STN, B.CATEC) LIKE '3.3.__.34%' OR COALESCE(B.CATEC_STN, B.CATEC) LIKE "
        "'3.1.__.34%')");

QString roCommon(const AnexoRgf1Statement &statement)
{
    switch (statement.codigoLinha) {
    case 10:
        return AnexoRgf1Template::liquidacao(statement, terceirizacaoRo, QString());
    case 16:
        return roIrrf(statement);
    case 18:
        return roVerbas(statement);
    default:
        return QString();
    }
}

QString GetFiltroRO2019(const AnexoRgf1Statement &statement)
{
    const bool atual = statement.filtroAnoAtual;
    switch (statement.codigoLinha) {
    case 3:
        return AnexoRgf1Template::liquidacao(
                statement, atual ? roLine3Current() : condicao2019(3, false), QString());
    case 4:
        return AnexoRgf1Template::liquidacao(
                statement, atual ? firstTenOfL2() : condicao2019(4, false), QString());
    case 17:
        return roPacs(statement, !atual);
    case 10:
    case 16:
    case 18:
        return roCommon(statement);
    default:
        return GetFiltroPadrao2019(statement);
    }
}

QString GetFiltroRO2020(const AnexoRgf1Statement &statement)
{
    switch (statement.codigoLinha) {
    case 4:
        return AnexoRgf1Template::liquidacao(
                statement, statement.filtroAnoAtual ? qualquer(testesL(2)) : firstTenOfL2(),
                QString());
    case 17:
        return roPacs(statement, false);
    case 10:
    case 16:
    case 18:
        return roCommon(statement);
    default:
        return GetFiltroPadrao2020(statement);
    }
}

void SetSomaRO2019(AnexoRgf1Sums &sums)
{
    sums.InsereSomas(QStringLiteral("2"), QStringLiteral("3+4+5+"));
    sums.InsereSomas(QStringLiteral("6"), QStringLiteral("7+8+9+"));
    sums.InsereSomas(QStringLiteral("1"), QStringLiteral("2+6+10+"));
    sums.InsereSomas(QStringLiteral("11"), QStringLiteral("12+13+14+15+16+17+18+"));
    sums.InsereSomas(QStringLiteral("19"), QStringLiteral("1+11-"));
}

const std::vector<AnexoRgf1RowDef> roExtras = {
        {16, 2, 6, 0, "1", "SQL", u"    IRRF Pessoal ativo(Parecer Prévio nº056/2002/TCE-RO)"},
        {17, 2, 7, 0, "1", "SQL", u"    PACS/PSF (Parecer Prévio nº177/2003/TCE-RO)"},
        {18, 2, 8, 0, "1", "SQL",
         u"    Verbas Indenizadoras (Subs, abono, férias, licençam 1/3 de férias)"},
};

void SetLinhasRO2019(AnexoRgf1Rows &rows)
{
    SetLinhasPadraoEstendidas(rows, 2019, roExtras, 5);
}

void SetLinhasRO2020(AnexoRgf1Rows &rows)
{
    SetLinhasPadraoEstendidas(rows, 2020, roExtras, 5);
}

// MA and PI: the standard lines 3 to 15 and one extra line 16.
const QString terceirizacaoMaPi = QStringLiteral(
        "(COALESCE(B.CATEC_STN, B.CATEC) LIKE '3.3.__.34%' OR COALESCE(B.CATEC_STN, B.CATEC) LIKE "
        "'3.1.__.34%' OR COALESCE(B.CATEC_STN, B.CATEC) LIKE '3.3.90.92.34%')");

QString maLine16(const AnexoRgf1Statement &statement)
{
    return AnexoRgf1Template::receita(statement, QStringLiteral(" AND (Y.CODRE LIKE '1113.03%') "),
                                      irrfDeduction(QStringLiteral("(X.CODRE LIKE '1113.03%%') ")));
}

// An empty account list matches nothing.
QString piLine16(const AnexoRgf1Statement &statement)
{
    const QString &lista = statement.filtroAnoAtual ? statement.settings.FILTRO_PI_NOVO
                                                    : statement.settings.FILTRO_PI_ANTIGO;
    const QString condicao = lista.trimmed().isEmpty()
                                     ? nothingCatec
                                     : lista
                                               + QStringLiteral(" AND (COALESCE(B.CATEC_STN, "
                                                                "B.CATEC) LIKE '3.1%') ");
    return AnexoRgf1Template::liquidacao(statement, condicao, QString());
}

QString maPi2019(const AnexoRgf1Statement &statement, QString (*line16)(const AnexoRgf1Statement &))
{
    if (statement.codigoLinha == 16)
        return line16(statement);
    if (statement.codigoLinha == 10)
        return AnexoRgf1Template::liquidacao(statement, terceirizacaoMaPi, QString());
    return GetFiltroPadrao2019(statement);
}

QString maPi2020(const AnexoRgf1Statement &statement, QString (*line16)(const AnexoRgf1Statement &))
{
    if (statement.codigoLinha == 16)
        return line16(statement);
    return GetFiltroPadrao2020(statement);
}

void SetSomaMA2019(AnexoRgf1Sums &sums)
{
    sums.InsereSomas(QStringLiteral("2"), QStringLiteral("3+4+5+"));
    sums.InsereSomas(QStringLiteral("6"), QStringLiteral("7+8+9+"));
    sums.InsereSomas(QStringLiteral("1"), QStringLiteral("2+6+10+"));
    sums.InsereSomas(QStringLiteral("11"), QStringLiteral("12+13+14+15+16+"));
    sums.InsereSomas(QStringLiteral("17"), QStringLiteral("1+11-"));
}

const std::vector<AnexoRgf1RowDef> maExtra
        = {{16, 2, 5, 0, "1", "SQL", u"    Decisão PL –TCE nº 15/2004"}};
const std::vector<AnexoRgf1RowDef> piExtra
        = {{16, 2, 5, 0, "1", "SQL", u"    Programas com Saúde(Acordão 1.153/2014 TCE-PI)"}};

} // namespace

namespace AnexoRgf1Estados {

AnexoRgf1LayoutRoutines ro2019()
{
    return {GetFiltroRO2019, SetLinhasRO2019, SetSomaRO2019};
}

AnexoRgf1LayoutRoutines ro2020()
{
    return {GetFiltroRO2020, SetLinhasRO2020, SetSomaRO2019};
}

AnexoRgf1LayoutRoutines ma2019()
{
    return {[](const AnexoRgf1Statement &s) { return maPi2019(s, maLine16); },
            [](AnexoRgf1Rows &rows) { SetLinhasPadraoEstendidas(rows, 2019, maExtra, 4); },
            SetSomaMA2019};
}

AnexoRgf1LayoutRoutines ma2020()
{
    return {[](const AnexoRgf1Statement &s) { return maPi2020(s, maLine16); },
            [](AnexoRgf1Rows &rows) { SetLinhasPadraoEstendidas(rows, 2020, maExtra, 4); },
            SetSomaMA2019};
}

AnexoRgf1LayoutRoutines pi2019()
{
    return {[](const AnexoRgf1Statement &s) { return maPi2019(s, piLine16); },
            [](AnexoRgf1Rows &rows) { SetLinhasPadraoEstendidas(rows, 2019, piExtra, 4); },
            SetSomaMA2019};
}

AnexoRgf1LayoutRoutines pi2020()
{
    return {[](const AnexoRgf1Statement &s) { return maPi2020(s, piLine16); },
            [](AnexoRgf1Rows &rows) { SetLinhasPadraoEstendidas(rows, 2020, piExtra, 4); },
            SetSomaMA2019};
}

} // namespace AnexoRgf1Estados
