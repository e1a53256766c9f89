#pragma once

#include "platform/db/Decimal.h"

#include <QList>
#include <QString>

class Band;
class Report;
class ReportPipeline;
class SubReport;

// What the header of a spending annex shows: the chosen entity's (or the client's) name,
// address and CNPJ, the title and the period "Período de dd/mm/yyyy a dd/mm/yyyy".
struct AnexoCabecalho
{
    QString titulo;
    QString nome;
    QString endereco;
    QString cnpj;
    QString periodo;
    // The logo prints only when the logo record's MOSTRA is "S".
    bool mostraLogo = false;
};

// A column of an annex table: its caption, its field and its width; amounts align right.
struct AnexoColuna
{
    QString titulo;
    QString campo;
    double larguraMm = 0;
    bool valor = false;
};

// The captions of the revenue base of an annex.
struct TextosReceita
{
    QString contas;
    QString totalI;
    QString recursos;
};

// The pieces the spending annexes are laid out with: the page header, the tables (a heading,
// column captions, one row per record) and the caption-and-amount lines of their totals.
class AnexoLayout
{
public:
    AnexoLayout() = delete;

    static constexpr double larguraMm = 197;
    static inline const QString formatoValor = QStringLiteral("#,0.00;-#,0.00");

    // The header on every page; the logo comes from the pipeline "Logotipo" when shown.
    static void cabecalho(Report &report, const AnexoCabecalho &textos);
    // The heading and the column captions (into the band of a group header or a sub-report
    // title) and the detail of the columns.
    static void titulos(Band &band, const QString &titulo, const QList<AnexoColuna> &colunas);
    static void detalhe(Band &band, const QList<AnexoColuna> &colunas);
    // A table of its own pipeline, with its totals to be added to its summary.
    static SubReport tabela(const QString &nome, ReportPipeline *pipeline, const QString &titulo,
                            const QList<AnexoColuna> &colunas);
    // A line "caption ... amount" stacked below what the band already holds.
    static void linha(Band &band, const QString &legenda, const Decimal &valor,
                      bool destaque = false);
    // The same with the amount's text given (a percentage, say); the cell keeps the number.
    static void linha(Band &band, const QString &legenda, const QString &textoValor,
                      const Decimal &valor, bool destaque = false);
    // A line of caption only (a heading inside a block).
    static void legenda(Band &band, const QString &texto);
    // The captions of a block of lines: the caption column's and, over the amounts, the amount
    // column's.
    static void colunas(Band &band, const QString &tituloLegenda, const QString &tituloValor);
    // "Valor Aplicado" and "% de Aplicação" under a total.
    static void aplicacao(Band &band, const Decimal &valorAplicado, const Decimal &percentual);

    // The revenue block of the main pipeline (accounts, SUBTOTAL, TOTAL I) and, in the summary,
    // the base by resource (TOTAL II) from the pipeline fonte.
    static void receita(Report &report, const TextosReceita &textos, const Decimal &subtotal,
                        const Decimal &totalI, ReportPipeline *fonte, const Decimal &totalII);
    // The settled expense by resource and subfunction.
    static SubReport despesa(const QString &nome, ReportPipeline *pipeline, const QString &titulo);

    // Revenue code, name and amount collected.
    static QList<AnexoColuna> colunasContas();

    static QString texto(const Decimal &valor);
};
