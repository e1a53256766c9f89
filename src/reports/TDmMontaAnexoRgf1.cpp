#include "TDmMontaAnexoRgf1.h"

#include "reports/LineRow.h"

#include "platform/dataset/ClientDataSet.h"

AnexoRgf1Rows::AnexoRgf1Rows(const AnexoRgf1Settings &settings, ClientDataSet &lines)
    : m_settings(settings)
    , m_lines(lines)
{ }

void AnexoRgf1Rows::InsereLinhas(int nivel1, int nivel2, int nivel3, int codigo,
                                 const QString &descricao, const QString &filtro,
                                 const QString &tipoImpressao)
{
    // Append opens a new record, and every field set below lands on it until Post, so no call that
    // moves the dataset may run in between.
    m_lines.Append();
    LineRow::writeLine(m_lines, {nivel1, nivel2, nivel3, codigo, descricao, filtro, tipoImpressao},
                       m_settings.MES, m_settings.vAno);
    // Each row starts with all four amount fields at zero.
    LineRow::set(m_lines, u"VALOR", 0.0);
    LineRow::set(m_lines, u"PERC1", 0.0);
    LineRow::set(m_lines, u"RNPROC", 0.0);
    LineRow::set(m_lines, u"TOTAL", 0.0);
    // The text given to setTipoRelatorio; rows appended before any call carry an empty QString.
    LineRow::set(m_lines, u"TIPO_RELATORIO", m_tipoRelatorio);
    // ANO is stored as text; a vAno of 2019 becomes "2019".
    LineRow::set(m_lines, u"ANO", QString::number(m_settings.vAno));
    LineRow::set(m_lines, u"ENTIDADE", m_settings.ENTIDADE);
    LineRow::set(m_lines, u"TIPO_ENTIDADE", m_settings.TipoEntidade);
    LineRow::set(m_lines, u"LAYOUT_STN", m_settings.vLayoutStn);
    m_lines.Post();
}

QString TDmMontaAnexoRgf1::GetFiltro(const AnexoRgf1Settings &settings, int codigoLinha,
                                     bool filtroAnoAtual, const QString &filtroAno,
                                     const QString &mesReferencia, const AnexoRgf1Catalog &catalog)
{
    return LineTableDispatch::statement(
            catalog, layout(settings),
            {settings, codigoLinha, filtroAnoAtual, filtroAno, mesReferencia});
}

void TDmMontaAnexoRgf1::SetLinhasRelatorio(const AnexoRgf1Settings &settings, ClientDataSet &lines,
                                           const AnexoRgf1Catalog &catalog)
{
    LineTableDispatch::rows(catalog, layout(settings), settings, lines);
}

void TDmMontaAnexoRgf1::SetSomaLinhas(const AnexoRgf1Settings &settings, ClientDataSet &lines,
                                      const AnexoRgf1Catalog &catalog)
{
    LineTableDispatch::sums(catalog, layout(settings), lines);
}

// chooseLineLayout gets the year, the STN flag and the state together with the state layouts this
// annex supports, in this order.
std::optional<LineLayoutKey> TDmMontaAnexoRgf1::layout(const AnexoRgf1Settings &settings)
{
    return chooseLineLayout(settings.vAno, settings.vLayoutStn, settings.vUF,
                            {LineLayout::SP, LineLayout::RO, LineLayout::GO, LineLayout::PI,
                             LineLayout::MA, LineLayout::RS});
}
