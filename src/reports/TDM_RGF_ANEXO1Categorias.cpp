/*
 * Forwards to shared code: the drill-down statement comes from TDmMontaAnexoRgf1, and filling and
 * saving the STN categories go through one Rgf1CategoriasStn.
 */
#include "TDM_RGF_ANEXO1.h"

QString TDM_RGF_ANEXO1::RETORNA_RGF(const QString &mes) const
{
    return TDmMontaAnexoRgf1::retornaRgfFiltro(mes);
}

Rgf1CategoriasStn &TDM_RGF_ANEXO1::CategoriasStn()
{
    // Built at the first call only, so PREENCHER_CATEC_STN and SALVA_BANCO act on the same
    // instance.
    if (!m_categoriasStn)
        m_categoriasStn = std::make_unique<Rgf1CategoriasStn>(_Conexao, _ConexaoPCASP, Ano);
    return *m_categoriasStn;
}

void TDM_RGF_ANEXO1::PREENCHER_CATEC_STN(const QString &DESCRICAO)
{
    CategoriasStn().PREENCHER_CATEC_STN(DESCRICAO);
}

bool TDM_RGF_ANEXO1::SALVA_BANCO()
{
    return CategoriasStn().SALVA_BANCO();
}
