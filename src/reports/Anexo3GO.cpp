#include "Anexo3Estados.h"

#include "reports/Anexo3Padrao.h"
#include "reports/Anexo3Template.h"

namespace {

// GO code to the standard row it shows: the standard rows without the two items of "Receita
// Patrimonial", renumbered.
int standardRowOf(int codigo)
{
    return codigo <= 9 ? codigo : codigo + 2;
}

void insertRows(Anexo3Rows &rows, int ano, int last)
{
    for (int codigo = 1; codigo <= last; ++codigo) {
        LineRow::Line line = Anexo3Padrao::linhaPadrao(ano, standardRowOf(codigo));
        line.codigo = codigo;
        if (codigo == 9)
            line.filtro = QStringLiteral("SQL");
        if (codigo == 28)
            line.descricao
                    = QStringLiteral("( - ) Transferências obrigatórias da União relativas às "
                                     "emendasindividuais (art. 166-A, § 1º, da CF) (IV) ");
        Anexo3Padrao::insere(rows, line);
    }
    Anexo3Padrao::insere(rows, Anexo3Padrao::linhaPadrao(ano, 0));
}

void SetLinhasGO2019(Anexo3Rows &rows)
{
    insertRows(rows, 2019, 27);
}

void SetLinhasGO2020(Anexo3Rows &rows)
{
    insertRows(rows, 2020, 31);
}

void SetSomaGO2019(Anexo3Sums &sums)
{
    sums.InsereSomas(QStringLiteral("2"), QStringLiteral("3+4+5+6+7+"));
    sums.InsereSomas(QStringLiteral("13"), QStringLiteral("14+15+16+17+18+19+20+21+"));
    sums.InsereSomas(QStringLiteral("1"), QStringLiteral("2+8+9+10+11+12+13+22+"));
    sums.InsereSomas(QStringLiteral("23"), QStringLiteral("24+25+26+"));
    sums.InsereSomas(QStringLiteral("27"), QStringLiteral("1+23-"));
}

void SetSomaGO2020(Anexo3Sums &sums)
{
    SetSomaGO2019(sums);
    sums.InsereSomas(QStringLiteral("29"), QStringLiteral("27+28-"));
    sums.InsereSomas(QStringLiteral("31"), QStringLiteral("29+30-"));
}

const QStringList impostosSeparados {QStringLiteral("1118.01.1%"), QStringLiteral("1118.02.3%"),
                                     QStringLiteral("1118.02.4%"), QStringLiteral("1118.01.4%")};

Anexo3Condition outrosImpostos(const QStringList &irrf)
{
    return Anexo3Condition::like({QStringLiteral("11%")}, impostosSeparados + irrf);
}

Anexo3Condition contribuicoes(const QStringList &exclusions)
{
    return Anexo3Condition::like({QStringLiteral("12%")}, exclusions);
}

const QStringList contribuicoesNovas {QStringLiteral("1218.03%"), QStringLiteral("1218.04%")};

// The RPPS contributions of the servants; the previous year in 2019 by the older codes.
Anexo3Condition servidorRpps(bool filtroAnoAtual)
{
    QStringList patterns;
    if (filtroAnoAtual) {
        for (const char digit : {'1', '2', '3', '4', '5', '6'})
            patterns << QStringLiteral("1218.01.%1%").arg(QLatin1Char(digit));
        patterns << QStringLiteral("1218.02%");
    } else {
        for (const char digit : {'2', '3', '4', '6', '7', '8'})
            patterns << QStringLiteral("1210.04.%1%").arg(QLatin1Char(digit));
    }
    return Anexo3Condition::of(
            Anexo3Codes {.anyOf = patterns, .alsoTerms = {QStringLiteral("T.TIPO = 8")}});
}

// Rows 3 to 9 of 2019.
Anexo3Condition receitasProprias2019(int codigoLinha, bool filtroAnoAtual)
{
    switch (codigoLinha) {
    case 3:
        return Anexo3Condition::like({QStringLiteral("1118.01.1%")});
    case 4:
        return Anexo3Condition::like({QStringLiteral("1118.02.3%")},
                                     {QStringLiteral("1118.02.4%")});
    case 5:
        return Anexo3Condition::like({QStringLiteral("1118.01.4%")});
    case 6:
        return Anexo3Condition::like({QStringLiteral("1113.03%")});
    case 7:
        return filtroAnoAtual ? outrosImpostos(
                       {QStringLiteral("1113.03.1%"), QStringLiteral("1113.03.4%")})
                              : outrosImpostos({QStringLiteral("1113.03%")});
    case 8: {
        if (filtroAnoAtual)
            return contribuicoes(contribuicoesNovas);
        QStringList antigas;
        for (int digit = 1; digit <= 6; ++digit)
            antigas << QStringLiteral("1218.03.%1%").arg(digit);
        return contribuicoes(antigas);
    }
    default:
        return Anexo3Condition::like({QStringLiteral("13%")});
    }
}

Anexo3Condition condition2019(const Anexo3Statement &statement)
{
    const int line = statement.codigoLinha;
    const bool atual = statement.filtroAnoAtual;
    if (line >= 3 && line <= 9)
        return receitasProprias2019(line, atual);
    Anexo3Statement standard = statement;
    standard.codigoLinha = standardRowOf(line);
    switch (line) {
    case 10:
        return Anexo3Condition::like({QStringLiteral("14%")});
    case 11:
        return Anexo3Condition::like({QStringLiteral("15%")});
    case 12:
        return Anexo3Condition::like({QStringLiteral("16%")});
    case 20:
        return Anexo3Condition::of(Anexo3Codes {.anyOf = {QStringLiteral("1758.01.1.1%"),
                                                          QStringLiteral("1718.09.1.1%")}},
                                   Anexo3Codes {.anyOf = {QStringLiteral("1758.01.1.1%"),
                                                          QStringLiteral("1718.09.1%")}});
    case 21:
        // The current year's exclusions in both years.
        standard.filtroAnoAtual = true;
        return Anexo3Padrao::FiltroLinhaPadrao2019(standard);
    case 24:
        return servidorRpps(atual);
    case 25:
        return Anexo3Condition::like({QStringLiteral("1990.03%")});
    default:
        // 14 to 19, 22 and 26: the standard rows 16 to 21, 24 and 28.
        return line >= 14 ? Anexo3Padrao::FiltroLinhaPadrao2019(standard) : Anexo3Condition {};
    }
}

// The standard 2020 kind of a GO row, 0 where GO has its own condition.
int kindOf2020(int codigoLinha)
{
    switch (codigoLinha) {
    case 3:
    case 4:
    case 5:
        return codigoLinha - 2;
    case 10:
    case 11:
    case 12:
        return codigoLinha - 1;
    case 25:
        return 22;
    case 26:
        return 23;
    case 28:
        return 24;
    case 30:
        return 25;
    default:
        return codigoLinha >= 14 && codigoLinha <= 22 ? codigoLinha - 2 : 0;
    }
}

Anexo3Condition condition2020(const Anexo3Statement &statement)
{
    const int kind = kindOf2020(statement.codigoLinha);
    if (kind > 0)
        return Anexo3Padrao::FiltroLinhaPadrao2020(kind, statement.filtroAnoAtual,
                                                   statement.settings);
    switch (statement.codigoLinha) {
    case 6:
        return Anexo3Condition::like({QStringLiteral("1113.03%")});
    case 7:
        return outrosImpostos({QStringLiteral("1113.03%")});
    case 8:
        return contribuicoes(contribuicoesNovas);
    case 9:
        return Anexo3Condition::like({QStringLiteral("13%")});
    case 24:
        return servidorRpps(true);
    default:
        return {};
    }
}

QString GetFiltroGO2019(const Anexo3Statement &statement)
{
    return Anexo3Template::comPrevisao(condition2019(statement), statement.filtroAno,
                                       statement.mesReferencia);
}

QString GetFiltroGO2020(const Anexo3Statement &statement)
{
    return Anexo3Template::comPrevisao(condition2020(statement), statement.filtroAno,
                                       statement.mesReferencia);
}

} // namespace

namespace Anexo3Estados {

Anexo3LayoutRoutines go2019()
{
    return {GetFiltroGO2019, SetLinhasGO2019, SetSomaGO2019};
}

Anexo3LayoutRoutines go2020()
{
    return {GetFiltroGO2020, SetLinhasGO2020, SetSomaGO2020};
}

} // namespace Anexo3Estados
