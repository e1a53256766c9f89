/*
 * Builds by hand the expected fixed-width detail lines of three trial-balance files, for
 * comparison with what the writers produce. Each trial-balance line goes through line(), which
 * joins sixteen fields of set widths into one 261-character record. Synthetic accounts share one
 * unit, indicator and resource through synthetic(), and syntheticLines() gives the common
 * synthetic block. balVer and bverEnc differ there only in the control accounts' amounts, then
 * append their own analytic lines. rdExtra builds shorter 40-character records with its own
 * layout.
 */
#include "TrialBalanceGolden.h"

#include "GoldenLayout.h"

namespace {

using GoldenLayout::layout;
using GoldenLayout::padded;
using GoldenLayout::zeros;

// Fills every 13-wide amount field that holds nothing, so all amounts keep the same width.
const QString z = zeros(13);

// The six amounts of a line: opening debit and credit balance, debits, credits, closing debit
// and credit balance.
struct Amounts
{
    QString anteriorDevedor, anteriorCredor, debito, credito, atualDevedor, atualCredor;
};

// A line with no balance and no movement on either side.
const Amounts none {z, z, z, z, z, z};

// One chart-of-accounts row; the same values are written into every line of that account.
struct Account
{
    QString code;
    QString title;
    QString tipo;
    QString level;
    QString grupo;
};

// A 13-digit account code takes the last 13 of the 20 positions.
QString line(const Account &account, const QString &unit, const Amounts &a, const QString &isf,
             const QString &resource)
{
    // Positions are fixed: code 1-20, unit 21-24, the six amounts 25-102, title 103-250, tipo 251,
    // level 252-253. The flag after the blank is derived rather than stored: tipo "A" gives "S",
    // anything else gives "N".
    return layout({{"0000000" + account.code, 20},
                   {unit, 4},
                   {a.anteriorDevedor, 13},
                   {a.anteriorCredor, 13},
                   {a.debito, 13},
                   {a.credito, 13},
                   {a.atualDevedor, 13},
                   {a.atualCredor, 13},
                   {padded(account.title, 148), 148},
                   {account.tipo, 1},
                   {account.level, 2},
                   {" ", 1},
                   {account.tipo == "A" ? "S" : "N", 1},
                   {account.grupo, 1},
                   {isf, 1},
                   {resource, 4}});
}

// A synthetic account has no unit or resource of its own, so both are zeros and the indicator is
// blank.
QString synthetic(const Account &account, const Amounts &amounts)
{
    return line(account, "0000", amounts, " ", "0000");
}

const Account ativo {"1000000000000", "ATIVO", "S", "01", "P"};
const Account passivo {"2000000000000", "PASSIVO E PATRIMÔNIO LÍQUIDO", "S", "01", "P"};
const Account controles {"8000000000000", "CONTROLES CREDORES", "S", "01", "C"};
const Account circulante {"1100000000000", "ATIVO CIRCULANTE", "S", "02", "P"};
const Account execucao {"8200000000000", "EXECUÇÃO DA DISPONIBILIDADE DE RECURSOS", "S", "02", "C"};
const Account caixaEquivalentes {"1110000000000", "CAIXA E EQUIVALENTES DE CAIXA", "S", "03", "P"};
const Account investimentos {"1140000000000", "INVESTIMENTOS E APLICAÇÕES TEMPORÁRIAS", "S", "03",
                             "P"};
const Account destinacao {"8210000000000", "DISPONIBILIDADE POR DESTINAÇÃO", "S", "03", "C"};
// The title's CR LF is removed.
const Account moedaNacional {"1111000000000", "CAIXA EM MOEDANACIONAL", "S", "04", "P"};
const Account destinacaoRecursos {"8211000000000", "DISPONIBILIDADE POR DESTINAÇÃO DE RECURSOS",
                                  "S", "04", "C"};
const Account consignacoes {"2188101000000", "CONSIGNAÇÕES", "S", "06", "P"};
const Account banco {"1111101000000", "BANCO DO ESTADO - MOVIMENTO", "A", "06", "P"};
const Account caixa {"1111102000000", "CAIXA", "A", "06", "P"};
const Account aplicacoes {"1141101000000", "APLICAÇÕES FINANCEIRAS", "A", "06", "P"};
const Account recursos {"8211101000000", "RECURSOS DISPONÍVEIS", "A", "06", "C"};

// Opening 1800,00 debit and 500,00 credit; the year's 1485,50 debit (1000,00 + 400,00 + 75,50
// + 10,00) and 250,00 credit.
const Amounts ofAtivo {"0000000130000", z, "0000000148550", "0000000025000", "0000000253550", z};
// Opening 300,00 on both sides.
const Amounts ofCaixaEquivalentes {z, z, "0000000148550", "0000000025000", "0000000123550", z};
// Opening 1500,00 debit and 200,00 credit.
const Amounts ofAplicacoes {"0000000130000", z, z, z, "0000000130000", z};
// Opening 5000,00 credit, 800,00 debit in the year.
const Amounts ofControles {z, "0000000500000", "0000000080000", z, z, "0000000420000"};
// ... and the closing entry's 120,00 credit.
const Amounts ofControlesClosed {z, "0000000500000", "0000000080000", "0000000012000",
                                 z, "0000000432000"};

// The control accounts and their subgroups all carry the same amounts, passed in so one list
// serves both files.
QStringList syntheticLines(const Amounts &controlAmounts)
{
    return {synthetic(ativo, ofAtivo),
            synthetic(passivo, none),
            synthetic(controles, controlAmounts),
            synthetic(circulante, ofAtivo),
            synthetic(execucao, controlAmounts),
            synthetic(caixaEquivalentes, ofCaixaEquivalentes),
            synthetic(investimentos, ofAplicacoes),
            synthetic(destinacao, controlAmounts),
            synthetic(moedaNacional, ofCaixaEquivalentes),
            synthetic(destinacaoRecursos, controlAmounts),
            synthetic(consignacoes, none)};
}

// 1010,00: the 1000,00 and 10,00 debits, which share unit, indicator and resource 1001.
const QString debitOf1010 = "0000000101000";

// With no opening balance, a debit movement becomes the closing debit balance unchanged.
Amounts debit(const QString &amount)
{
    return {z, z, amount, z, amount, z};
}

} // namespace

// The bank's lines are split by unit, indicator and resource, so 400,00 on resource 1040 stays
// apart from 1010,00 on 1001.
QStringList TrialBalanceGolden::balVer()
{
    return syntheticLines(ofControles)
           + QStringList {
                   line(banco, "0201", debit(debitOf1010), "F", "1001"),
                   line(banco, "0201", debit("0000000040000"), "F", "1040"),
                   line(banco, "0201", {z, z, z, "0000000025000", z, "0000000025000"}, "P", "1001"),
                   line(banco, "0301", debit("0000000007550"), "F", "1001"),
                   line(caixa, "0201", none, "F", "1001"),
                   // Indicator X is written as a blank.
                   line(aplicacoes, "0201", ofAplicacoes, " ", "1001"),
                   line(recursos, "0201", ofControles, " ", "1001"),
           };
}

// Only the resources' accounts carry a resource; the bank's two resources become one line.
QStringList TrialBalanceGolden::bverEnc()
{
    // With resources set to 0000, the bank's 1010,00 and 400,00 merge into 1410,00.
    return syntheticLines(ofControlesClosed)
           + QStringList {
                   line(banco, "0201", debit("0000000141000"), "F", "0000"),
                   line(banco, "0201", {z, z, z, "0000000025000", z, "0000000025000"}, "P", "0000"),
                   line(banco, "0301", debit("0000000007550"), "F", "0000"),
                   line(caixa, "0201", none, "F", "0000"),
                   line(aplicacoes, "0201", ofAplicacoes, " ", "0000"),
                   line(recursos, "0201", ofControlesClosed, " ", "1001"),
           };
}

QStringList TrialBalanceGolden::rdExtra()
{
    const auto extra = [](const QString &code, const QString &unit, const QString &amount,
                          const QString &ident) {
        // Code 1-20, unit 21-24, amount 25-37, identifier 38 and a constant "07" at 39-40.
        return layout({{"0000000" + code, 20}, {unit, 4}, {amount, 13}, {ident, 1}, {"07", 2}});
    };
    // The first line's 351,00 equals the two receipt lines below it, 250,75 + 100,00.
    return {extra("2188101000000", "0000", "0000000035100", "R"),
            extra("2188101010000", "0201", "0000000025075", "R"),
            extra("2188101010000", "0301", "0000000010000", "R"),
            extra("2188101020000", "0201", "0000000025075", "D")};
}
