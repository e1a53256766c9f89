#pragma once

#include "reports/LineSums.h"
#include "reports/LineTableDispatch.h"

#include <QList>
#include <QString>

#include <optional>

class ClientDataSet;
struct AnexoRgf1Agrupamento;

// What the preparation of an RGF annex I calculation hands to the line tables: the layout
// choice and the fields of the running calculation that rows and statements read.
struct AnexoRgf1Settings
{
    // Accounting year: chooses the layout year.
    int vAno = 0;
    // "S" standard layout; anything else the layout of vUF.
    QString vLayoutStn;
    QString vUF;
    // Reference month, two digits.
    QString MES;
    // Entity code for scope "UG"; scope "C", "E", "L" or "UG"; TABEMPRESA.TIPO of the entity.
    QString ENTIDADE;
    QString TipoEntidade;
    QString TIPO_UG;
    // Entity condition over the allocation C, or empty.
    QString FILTRO_EMPRESA;
    // " (year) ": the year of the unprocessed payables.
    QString FILTRO_RESTOS;
    // First month of the window in the previous year, two digits ("13" after December).
    QString MESES_ANO_ANTERIOR;
    QString FILTRO_ANO;
    bool FILTRO_ANO_ATUAL = true;
    // Parameters and conditions of the RO, PI and RS layouts.
    QString IRRF;
    QString PACS;
    QString VERBAS;
    QString PACS_RE_DESP;
    QString FILTRO_LINHA_RO;
    // The codes FILTRO_LINHA_RO leaves out, for the summary that reads the computed rows.
    QList<int> linhasForaRO;
    QString FILTRO_PACS_2018;
    QString FILTRO_PI_NOVO;
    QString FILTRO_PI_ANTIGO;
    QString FILTRO_PERIODO_ANEXOII_RS;
};

// Appends the rows of a layout to the line dataset (over ANEXO_RGF_01). The layout's row routine
// names the part of the statement the rows appended next belong to: "DESPESA", then "RCL".
class AnexoRgf1Rows
{
public:
    AnexoRgf1Rows(const AnexoRgf1Settings &settings, ClientDataSet &lines);

    void setTipoRelatorio(const QString &tipoRelatorio) { m_tipoRelatorio = tipoRelatorio; }

    // One row: levels, line code, caption and kind ("SQL", "SOMA" or "MES"); amounts 0, the
    // month labels in the "MES" row.
    void InsereLinhas(int nivel1, int nivel2, int nivel3, int codigo, const QString &descricao,
                      const QString &filtro, const QString &tipoImpressao);

private:
    const AnexoRgf1Settings &m_settings;
    ClientDataSet &m_lines;
    QString m_tipoRelatorio;
};

// Evaluates the total rows of a layout (amounts of the twelve months, TOTAL and RNPROC).
class AnexoRgf1Sums : public LineSums
{
public:
    explicit AnexoRgf1Sums(ClientDataSet &lines)
        : LineSums(lines, QStringLiteral("RNPROC"))
    { }
};

using AnexoRgf1Statement = LineStatement<AnexoRgf1Settings>;
using AnexoRgf1LayoutRoutines
        = LineLayoutRoutines<AnexoRgf1Rows, AnexoRgf1Sums, AnexoRgf1Statement>;
using AnexoRgf1Catalog = LineLayoutCatalog<AnexoRgf1LayoutRoutines>;

// The line tables of RGF annex I: by accounting year, layout flag and state, the rows of the
// statement, the statement of each expense row and the formulas of the total rows. A layout
// without routines in the catalog has no rows, no statements and no totals.
class TDmMontaAnexoRgf1
{
public:
    TDmMontaAnexoRgf1() = delete;

    static QString GetFiltro(const AnexoRgf1Settings &settings, int codigoLinha,
                             bool filtroAnoAtual, const QString &filtroAno,
                             const QString &mesReferencia,
                             const AnexoRgf1Catalog &catalog = programLayouts());
    static void SetLinhasRelatorio(const AnexoRgf1Settings &settings, ClientDataSet &lines,
                                   const AnexoRgf1Catalog &catalog = programLayouts());
    static void SetSomaLinhas(const AnexoRgf1Settings &settings, ClientDataSet &lines,
                              const AnexoRgf1Catalog &catalog = programLayouts());

    // The drill-down statement: the commitments dated in month mes (one or two digits) that
    // count in a personnel expense row of the standard layout, with the names of their codes.
    // Throws ConversionError when mes is not digits.
    static QString retornaRgfFiltro(const QString &mes);

    // Standard layout, or the state layouts SP, RO, GO, PI, MA and RS in this order.
    static std::optional<LineLayoutKey> layout(const AnexoRgf1Settings &settings);
    // The layouts this program has (AnexoRgf1Layouts.cpp).
    static const AnexoRgf1Catalog &programLayouts();
    // The lines of the chosen layout that are summed from grouped settlements; none when every
    // line runs its own statement.
    static const AnexoRgf1Agrupamento *agrupamento(const AnexoRgf1Settings &settings);
};
