/*
 * Holds the revenue-code conditions of each revenue row in the standard 2019 and 2020 layouts. The
 * 2019 routines work from the row code, while the 2020 ones work from a kind number that
 * kindOfLine2020 derives from the row code. Both share the helpers for taxes, contributions,
 * patrimonial income, other current revenues and the FUNDEB formation. Each helper picks patterns
 * from the current year's code plan or the previous year's, according to filtroAnoAtual. The
 * public entry points either wrap the condition in the statement with forecast or hand the bare
 * condition to the state layouts.
 */
#include "Anexo3Padrao.h"

#include "reports/Anexo3Template.h"

#include <QStringList>

namespace {

using Codes = Anexo3Codes;

Anexo3Condition of(const QStringList &anyOf)
{
    // This is shorthand for a condition that takes any of the patterns, with no excluded codes,
    // extra terms or tail.
    return Anexo3Condition::of(Codes {.anyOf = anyOf});
}

// Row 11 takes the other revenues of group 13: everything row 10 does not take, so no code
// counts in both rows.
Anexo3Condition patrimonialOthersBesides(const Codes &rendimentos)
{
    // Row 10's code test is rendered over alias Y and then negated as one extra term. With
    // rendimentosAntigos, row 11 is group 13 without the 1321 and 1329 codes that row 10 counts,
    // while 1321.00.6.1, which row 10 leaves out, stays in row 11.
    const QString row10 = rendimentos.over(u'Y').trimmed();
    return Anexo3Condition::of(Codes {.anyOf = {QStringLiteral("13%")},
                                      .alsoTerms = {QStringLiteral("NOT (") + row10 + u')'}});
}

// Previous-plan patrimonial income, used by row 10 in 2019 and by kind 7 in the previous year, and
// negated by patrimonialOthersBesides for row 11 and kind 8.
const Codes rendimentosAntigos {.anyOf = {QStringLiteral("1321%"), QStringLiteral("1329%")},
                                .noneOf = {QStringLiteral("1321.00.6.1%")}};

// The order matters, because transferencias2020 picks by position. Positions 0 to 2 are FPM (kind
// 12), 3 is ICMS, 4 IPVA, 5 ITR, 6 LC 87, 7 LC 61, and 8 to 9 are FUNDEB (kind 18).
// transferencias2019 excludes the first eight.
const QStringList transferPatterns2020 {QStringLiteral("1718.01.2%"), QStringLiteral("1718.01.3%"),
                                        QStringLiteral("1718.01.4%"), QStringLiteral("1728.01.1%"),
                                        QStringLiteral("1728.01.2%"), QStringLiteral("1718.01.5%"),
                                        QStringLiteral("1718.06.1%"), QStringLiteral("1728.01.3%"),
                                        QStringLiteral("1758.01.1%"), QStringLiteral("1718.09.1%")};

// The same patterns in the older code plan, one level deeper: '1718.01.2.1%' ...
QStringList deeper(const QStringList &patterns)
{
    // chopped(1) drops only the last character, so each input is expected to end in '%'. The order
    // of the list is kept, and the kind-by-position picks in transferencias2020 rely on it.
    QStringList result;
    for (QString pattern : patterns)
        result << pattern.chopped(1) + QStringLiteral(".1%");
    return result;
}

// Used by row 24 in 2019 and by kind 20 in 2020, in both plans. Since '_' in LIKE matches exactly
// one character, '2___.__._.2%' takes every code starting with 2 whose fourth dotted part starts
// with 2.
const QStringList outrasReceitasCorrentes {
        QStringLiteral("19%"),          QStringLiteral("2___.__._.2%"),
        QStringLiteral("2___.__._.4%"), QStringLiteral("2___.__._.5%"),
        QStringLiteral("2___.__._.6%"), QStringLiteral("2___.__._.7%"),
        QStringLiteral("2___.__._.8%")};

// FUNDEB formation: the collections of the 95 and 97 deduction lines; no deduction records.
Anexo3Condition formacaoFundeb()
{
    return Anexo3Condition::withDeduction(
            Codes {.anyOf = {QStringLiteral("95%"), QStringLiteral("97%")}},
            QStringLiteral(" AND (Y.CODRE LIKE '-1')  "));
}

// Extra term for the contribution of the servants to the RPPS (row 26, kind 21), which counts only
// records whose T.TIPO is 8.
const QString rpps = QStringLiteral("T.TIPO = 8");

Anexo3Condition impostos(int codigoLinha, const QStringList &outrosSemIrrf)
{
    // Takes a row code from 3 to 7: IPTU, ISS, ITBI, IRRF, and any other code for other taxes.
    // Only that last case reads outrosSemIrrf, which lists the IRRF patterns the caller wants kept
    // out of other taxes so they are not counted twice.
    switch (codigoLinha) {
    case 3:
        return of({QStringLiteral("1118.01.1%")});
    case 4:
        return Anexo3Condition::of(
                Codes {.anyOf = {QStringLiteral("1118.02.3%"), QStringLiteral("1118.02.4%")}},
                Codes {.anyOf = {QStringLiteral("1118.02.3%")},
                       .noneOf = {QStringLiteral("1118.02.4%")}});
    case 5:
        return of({QStringLiteral("1118.01.4%")});
    case 6:
        return of({QStringLiteral("1113.03.1%"), QStringLiteral("1113.03.4%")});
    default:
        return Anexo3Condition::of(Codes {
                .anyOf = {QStringLiteral("11%")},
                .noneOf = QStringList {QStringLiteral("1118.01.1%"), QStringLiteral("1118.02.3%"),
                                       QStringLiteral("1118.02.4%"), QStringLiteral("1118.01.4%")}
                          + outrosSemIrrf});
    }
}

Anexo3Condition contribuicoes(const Anexo3Settings &settings)
{
    // Group 12, narrowed by the contribution filter from the settings, which is appended as the
    // tail.
    return Anexo3Condition::of(
            Codes {.anyOf = {QStringLiteral("12%")}, .tail = settings.vFiltroContr});
}

Anexo3Condition servidorRpps2019(bool filtroAnoAtual, const QString &uf)
{
    // The current plan takes 1218.01 and 1218.02 directly.
    if (filtroAnoAtual)
        return Anexo3Condition::of(
                Codes {.anyOf = {QStringLiteral("1218.01%"), QStringLiteral("1218.02%")},
                       .alsoTerms = {rpps}});
    // The previous plan builds one pattern per digit 2, 3, 4, 6, 7 and 8. SP takes the whole
    // subtree, for example '1210.04.2%', and the other states take only its '.1' branch,
    // '1210.04.2.1%'. Every pattern also needs T.TIPO = 8.
    QStringList patterns;
    for (const char digit : {'2', '3', '4', '6', '7', '8'})
        patterns << (uf == u"SP" ? QStringLiteral("1210.04.%1%") : QStringLiteral("1210.04.%1.1%"))
                            .arg(QLatin1Char(digit));
    return Anexo3Condition::of(Codes {.anyOf = patterns, .alsoTerms = {rpps}});
}

Anexo3Condition compensacao2019(bool filtroAnoAtual, const QString &uf)
{
    // Only PI reading the previous plan uses the deeper code 1990.03.1.1, plus an alternative term
    // for group-12 records of type CF. Every other state, and PI in the current plan, takes
    // 1990.03%.
    if (!filtroAnoAtual && uf == u"PI")
        return Anexo3Condition::of(
                Codes {.anyOf = {QStringLiteral("1990.03.1.1%")},
                       .orElse = {QStringLiteral("(Y.CODRE LIKE '12%' AND Y.TIPO='CF')")}});
    return of({QStringLiteral("1990.03%")});
}

Anexo3Condition transferencias2019(int codigoLinha, bool filtroAnoAtual)
{
    // FUNDEB (row 22) always takes 1758.01.1.1. It also takes 1718.09.1.1 in the current plan or
    // 1758.01.2 in the previous plan, and row 23 excludes the same pair.
    const QStringList fundeb {QStringLiteral("1758.01.1.1%"),
                              filtroAnoAtual ? QStringLiteral("1718.09.1.1%")
                                             : QStringLiteral("1758.01.2%")};
    switch (codigoLinha) {
    case 16:
        return of({QStringLiteral("1718.01.2.1%"), QStringLiteral("1718.01.3.1%"),
                   QStringLiteral("1718.01.4.1%")});
    case 17:
        return of({QStringLiteral("1728.01.1.1%")});
    case 18:
        return of({QStringLiteral("1728.01.2.1%")});
    case 19:
        return Anexo3Condition::of(Codes {.anyOf = {QStringLiteral("1718.01.5.1%")}},
                                   Codes {.anyOf = {QStringLiteral("1728.01.5.1%")}});
    case 20:
        return of({QStringLiteral("1718.06.1.1%")});
    case 21:
        return of({QStringLiteral("1728.01.3.1%")});
    case 22:
        return of(fundeb);
    default:
        // Row 23, other transfers, is group 17 without rows 16 to 21, which are the deeper forms
        // of the first eight 2020 patterns, 1718.01.2.1% to 1728.01.3.1%. It also leaves out row
        // 22's FUNDEB pair.
        return Anexo3Condition::of(
                Codes {.anyOf = {QStringLiteral("17%")},
                       .noneOf = deeper(transferPatterns2020.first(8)) + fundeb});
    }
}

Anexo3Condition condition2019(const Anexo3Statement &statement)
{
    const int line = statement.codigoLinha;
    const bool atual = statement.filtroAnoAtual;
    // Rows 3 to 7 exclude all of 1113.03 from other taxes. Rows 16 to 23 use the deeper transfer
    // codes in both plans. The total rows 1, 2, 9, 15, 25 and 29, and any unknown code, fall to
    // the empty default.
    if (line >= 3 && line <= 7)
        return impostos(line, {QStringLiteral("1113.03%")});
    if (line >= 16 && line <= 23)
        return transferencias2019(line, atual);
    switch (line) {
    case 8:
        // The current plan narrows group 12 by the contribution filter from the settings, and the
        // previous plan takes all of group 12.
        return atual ? contribuicoes(statement.settings) : of({QStringLiteral("12%")});
    case 10:
        return Anexo3Condition::of(rendimentosAntigos);
    case 11:
        return patrimonialOthersBesides(rendimentosAntigos);
    case 12:
        return of({QStringLiteral("14%")});
    case 13:
        return of({QStringLiteral("15%")});
    case 14:
        return of({QStringLiteral("16%")});
    case 24:
        return of(outrasReceitasCorrentes);
    case 26:
        return servidorRpps2019(atual, statement.settings.vUF);
    case 27:
        return compensacao2019(atual, statement.settings.vUF);
    case 28:
        return formacaoFundeb();
    default:
        return {};
    }
}

// Kinds 12 to 19: the current transfers, one level deeper in the previous year's code plan.
Anexo3Condition transferencias2020(int kind, bool filtroAnoAtual)
{
    // The current plan uses the patterns as listed, and the previous plan uses them one level
    // deeper. For example, kind 12 in the previous year is '1718.01.2.1%', '1718.01.3.1%' and
    // '1718.01.4.1%'.
    const QStringList patterns
            = filtroAnoAtual ? transferPatterns2020 : deeper(transferPatterns2020);
    switch (kind) {
    case 12:
        return of(patterns.mid(0, 3));
    case 13:
    case 14:
        // Kinds 13 and 14 are positions 3 and 4: the ICMS and IPVA quotas.
        return of({patterns.at(kind - 10)});
    case 15:
        // ITR takes position 5, plus a second set of codes for 1728.01.5. That code is not in the
        // list, so its deeper previous-plan form is written out here.
        return Anexo3Condition::of(
                Codes {.anyOf = {patterns.at(5)}},
                Codes {.anyOf = {filtroAnoAtual ? QStringLiteral("1728.01.5%")
                                                : QStringLiteral("1728.01.5.1%")}});
    case 16:
    case 17:
        // Kinds 16 and 17 are positions 6 and 7: LC 87/1996 and LC 61/1989.
        return of({patterns.at(kind - 10)});
    case 18:
        // FUNDEB takes the last two patterns, 1758.01.1 and 1718.09.1, or their '.1' forms in the
        // previous plan.
        return of(patterns.mid(8, 2));
    default:
        // This is reached only for kind 19. It takes all of group 17 except every pattern of the
        // plan read, so no code counts in two transfer rows.
        return Anexo3Condition::of(Codes {.anyOf = {QStringLiteral("17%")}, .noneOf = patterns});
    }
}

Anexo3Condition emendas(int kind, bool filtroAnoAtual)
{
    // Kind 24 is the individual amendments and kind 25 the bench amendments. Only kind 24 in the
    // previous plan has a code of its own.
    if (kind == 24 && !filtroAnoAtual)
        return of({QStringLiteral("1718.08%")});
    const QString compfr = kind == 24 ? QStringLiteral("3110") : QStringLiteral("3120");
    // The '%1' is QString::arg's placeholder, not a LIKE wildcard, so the term becomes
    // Y.COMPFR_STN LIKE '3110' (kind 24) or LIKE '3120' (kind 25), both exact matches.
    return Anexo3Condition::of(
            Codes {.anyOf = {QStringLiteral("171%")},
                   .alsoTerms = {QStringLiteral("Y.COMPFR_STN LIKE '%1'").arg(compfr)}});
}

// Current-plan income from financial investments (kind 7). Kind 8 removes exactly these patterns
// from group 13, so the two kinds split the group between them.
const Codes rendimentosNovos {.anyOf
                              = {QStringLiteral("1321.00.1%"), QStringLiteral("1321.00.2%"),
                                 QStringLiteral("1321.00.3%"), QStringLiteral("1321.00.4%"),
                                 QStringLiteral("1321.00.5%"), QStringLiteral("1329.00.1%")}};

} // namespace

namespace Anexo3Padrao {

QString GetFiltroPadrao2019(const Anexo3Statement &statement)
{
    return Anexo3Template::comPrevisao(condition2019(statement), statement.filtroAno,
                                       statement.mesReferencia);
}

Anexo3Condition FiltroLinhaPadrao2019(const Anexo3Statement &statement)
{
    // The bare condition is returned without a statement, so the state layouts can fall back on it
    // for rows they do not define themselves.
    return condition2019(statement);
}

QString GetFiltroPadrao2020(const Anexo3Statement &statement)
{
    // The row code is mapped to a kind first, for example row 17 (ICMS) to kind 13. A total row
    // such as 15 maps to kind 0 and gets the empty condition.
    const Anexo3Condition condition = FiltroLinhaPadrao2020(
            kindOfLine2020(statement.codigoLinha), statement.filtroAnoAtual, statement.settings);
    return Anexo3Template::comPrevisao(condition, statement.filtroAno, statement.mesReferencia);
}

Anexo3Condition FiltroLinhaPadrao2020(int kind, bool filtroAnoAtual, const Anexo3Settings &settings)
{
    // Kinds 1 to 4 are rows 3 to 6, because impostos takes row codes. These rows are single taxes,
    // so no exclusion list is needed.
    if (kind >= 1 && kind <= 4)
        return impostos(kind + 2, {});
    if (kind >= 12 && kind <= 19)
        return transferencias2020(kind, filtroAnoAtual);
    switch (kind) {
    case 5:
        // Other taxes excludes from group 11 the IRRF codes of the plan read: 1113.03.1 and
        // 1113.03.4 in the current plan, and all of 1113.03 in the previous plan.
        return filtroAnoAtual
                       ? impostos(7, {QStringLiteral("1113.03.1%"), QStringLiteral("1113.03.4%")})
                       : impostos(7, {QStringLiteral("1113.03%")});
    case 6:
        // The current plan takes group 12 except 1218.03 and 1218.04. The previous plan takes
        // group 12 narrowed by the contribution filter from the settings.
        return filtroAnoAtual ? Anexo3Condition::of(
                       Codes {.anyOf = {QStringLiteral("12%")},
                              .noneOf = {QStringLiteral("1218.03%"), QStringLiteral("1218.04%")}})
                              : contribuicoes(settings);
    case 7:
        return Anexo3Condition::of(filtroAnoAtual ? rendimentosNovos : rendimentosAntigos);
    case 8:
        // The current plan takes group 13 minus rendimentosNovos, and the previous plan takes
        // group 13 minus what row 10 takes.
        return filtroAnoAtual ? Anexo3Condition::of(
                       Codes {.anyOf = {QStringLiteral("13%")}, .noneOf = rendimentosNovos.anyOf})
                              : patrimonialOthersBesides(rendimentosAntigos);
    case 9:
        return of({QStringLiteral("14%")});
    case 10:
        return of({QStringLiteral("15%")});
    case 11:
        return of({QStringLiteral("16%")});
    case 20:
        return of(outrasReceitasCorrentes);
    case 21:
        return Anexo3Condition::of(
                Codes {.anyOf = {QStringLiteral("1218.01%"), QStringLiteral("1218.02%")},
                       .alsoTerms = {rpps}});
    case 22:
        return of({QStringLiteral("1990.03%")});
    case 23: {
        // Kind 23 keeps the FUNDEB formation condition with no deduction records, and adds an OR
        // term that also takes the 95 and 97 lines on the revenue side.
        Anexo3Condition condition = formacaoFundeb();
        condition.vFiltroReceitaOu
                = QStringLiteral(" OR ((Y.CODRE LIKE '95%') OR (Y.CODRE LIKE '97%')) ");
        return condition;
    }
    case 24:
    case 25:
        return emendas(kind, filtroAnoAtual);
    default:
        return {};
    }
}

int kindOfLine2020(int codigoLinha)
{
    // The mapping skips the total rows: 3–8 become 1–6, 10–14 become 7–11, 16–24 become 12–20, and
    // 26–28 become 21–23. For example, row 11 becomes kind 8 and row 22 becomes kind 18.
    if (codigoLinha >= 3 && codigoLinha <= 8)
        return codigoLinha - 2;
    if (codigoLinha >= 10 && codigoLinha <= 14)
        return codigoLinha - 3;
    if (codigoLinha >= 16 && codigoLinha <= 24)
        return codigoLinha - 4;
    switch (codigoLinha) {
    case 26:
        return 21;
    case 27:
        return 22;
    case 28:
        return 23;
    case 30:
        return 24;
    case 32:
        return 25;
    // Rows 1, 2, 9, 15, 25, 29, 31 and 33, and any unknown code, give 0, which
    // FiltroLinhaPadrao2020 turns into an empty condition.
    default:
        return 0;
    }
}

} // namespace Anexo3Padrao
