/*
 * Forwards each annex III operation to LineTableDispatch. Every entry point first picks the layout
 * key from the settings, then delegates to the catalog's routines for that layout: appending rows,
 * building one line's statement, or evaluating the sums. Anexo3Rows is the object the layout
 * routines use to append rows to the line dataset. It fills in the fields that every annex III row
 * shares.
 */
#include "TDmMontaAnexo3.h"

#include "reports/LineRow.h"

#include "platform/dataset/ClientDataSet.h"

Anexo3Rows::Anexo3Rows(const Anexo3Settings &settings, ClientDataSet &lines)
    : m_settings(settings)
    , m_lines(lines)
{ }

void Anexo3Rows::InsereLinhas(int nivel1, int nivel2, int nivel3, int codigo,
                              const QString &descricao, const QString &filtro,
                              const QString &tipoImpressao)
{
    // Each row is appended, has its fields set, and is then posted. TIPO_RELATORIO "RECEITA" keeps
    // it outside the transfer kinds excluded when rows are read or deleted.
    m_lines.Append();
    LineRow::writeLine(m_lines, {nivel1, nivel2, nivel3, codigo, descricao, filtro, tipoImpressao},
                       m_settings.MES, m_settings.vAno);
    LineRow::set(m_lines, u"TOTAL", 0.0);
    LineRow::set(m_lines, u"DOT_ATUAL", 0.0);
    LineRow::set(m_lines, u"TIPO_RELATORIO", QStringLiteral("RECEITA"));
    // ANO uses ANOREFERENCIA itself when it is given; only when it is empty does it fall back to
    // the accounting year.
    LineRow::set(m_lines, u"ANO",
                 m_settings.ANOREFERENCIA.isEmpty() ? QString::number(m_settings.vAno)
                                                    : m_settings.ANOREFERENCIA);
    LineRow::set(m_lines, u"LAYOUT_STN", m_settings.vLayoutStn);
    m_lines.Post();
}

QString TDmMontaAnexo3::GetFiltro(const Anexo3Settings &settings, int codigoLinha,
                                  bool filtroAnoAtual, const QString &filtroAno,
                                  const QString &mesReferencia, const Anexo3Catalog &catalog)
{
    // The settings and the line's month parameters travel together as one statement request for
    // the chosen layout.
    return LineTableDispatch::statement(
            catalog, layout(settings),
            {settings, codigoLinha, filtroAnoAtual, filtroAno, mesReferencia});
}

void TDmMontaAnexo3::SetLinhasRelatorio(const Anexo3Settings &settings, ClientDataSet &lines,
                                        const Anexo3Catalog &catalog)
{
    LineTableDispatch::rows(catalog, layout(settings), settings, lines);
}

void TDmMontaAnexo3::SetSomaLinhas(const Anexo3Settings &settings, ClientDataSet &lines,
                                   const Anexo3Catalog &catalog)
{
    LineTableDispatch::sums(catalog, layout(settings), lines);
}

std::optional<LineLayoutKey> TDmMontaAnexo3::layout(const Anexo3Settings &settings)
{
    return chooseLineLayout(
            settings.vAno, settings.vLayoutStn, settings.vUF,
            {LineLayout::SP, LineLayout::RO, LineLayout::GO, LineLayout::PI, LineLayout::RS});
}
