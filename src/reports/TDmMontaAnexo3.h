#pragma once

#include "reports/LineSums.h"
#include "reports/LineTableDispatch.h"

#include "platform/db/NamedStatement.h"

#include <QString>

#include <optional>

class ClientDataSet;

// What the preparation of an RREO annex III calculation hands to the line tables: the layout
// choice, the reference month and year of the rows, and the conditions of the state layouts.
struct Anexo3Settings
{
    // Accounting year: chooses the layout year.
    int vAno = 0;
    // "S" standard layout; anything else the layout of vUF.
    QString vLayoutStn;
    QString vUF;
    // Reference month, two digits.
    QString MES;
    // The year the rows are stored under when not the accounting year; usually empty.
    QString ANOREFERENCIA;
    // Appended to the "Contribuições" condition; empty when those revenues count.
    QString vFiltroContr;
    // RO parameters and account condition, PI account conditions of both years.
    QString vIRRF;
    QString vPACS;
    QString vPacsReDesp;
    QString vFiltroPacs2018;
    QString vFiltroPiNovo;
    QString vFiltroPiAntigo;
};

// Appends the rows of a layout to the line dataset (over ANEXO_RREO_03).
class Anexo3Rows
{
public:
    Anexo3Rows(const Anexo3Settings &settings, ClientDataSet &lines);

    // One row: levels, line code, caption and kind ("SQL", "SOMA" or "MES"); amounts 0, the
    // month labels in the "MES" row.
    void InsereLinhas(int nivel1, int nivel2, int nivel3, int codigo, const QString &descricao,
                      const QString &filtro, const QString &tipoImpressao);

private:
    const Anexo3Settings &m_settings;
    ClientDataSet &m_lines;
};

// Evaluates the total rows of a layout (amounts of the twelve months, TOTAL and DOT_ATUAL).
class Anexo3Sums : public LineSums
{
public:
    explicit Anexo3Sums(ClientDataSet &lines)
        : LineSums(lines, QStringLiteral("DOT_ATUAL"))
    { }
};

using Anexo3Statement = LineStatement<Anexo3Settings>;
using Anexo3LayoutRoutines = LineLayoutRoutines<Anexo3Rows, Anexo3Sums, Anexo3Statement>;
using Anexo3Catalog = LineLayoutCatalog<Anexo3LayoutRoutines>;

// The line tables of RREO annex III: by accounting year, layout flag and state, the rows of the
// statement, the statement of each revenue row and the formulas of the total rows. A layout
// without routines in the catalog has no rows, no statements and no totals.
class TDmMontaAnexo3
{
public:
    TDmMontaAnexo3() = delete;

    static QString GetFiltro(const Anexo3Settings &settings, int codigoLinha, bool filtroAnoAtual,
                             const QString &filtroAno, const QString &mesReferencia,
                             const Anexo3Catalog &catalog = programLayouts());
    static void SetLinhasRelatorio(const Anexo3Settings &settings, ClientDataSet &lines,
                                   const Anexo3Catalog &catalog = programLayouts());
    static void SetSomaLinhas(const Anexo3Settings &settings, ClientDataSet &lines,
                              const Anexo3Catalog &catalog = programLayouts());

    // Standard layout, or the state layouts SP, RO, GO, PI and RS in this order.
    static std::optional<LineLayoutKey> layout(const Anexo3Settings &settings);
    // The layouts this program has (Anexo3Layouts.cpp).
    static const Anexo3Catalog &programLayouts();

    // The revenue records of one month that make up the RCL, whatever the layout: per budget
    // line (FICHA) and its name (NOMRE) the month's collections, deductions included; the month
    // (a month number) is the statement's parameter MES.
    static NamedStatement retornaRclFiltro(const QString &mes);
};
