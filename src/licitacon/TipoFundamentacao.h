#pragma once

#include <QString>

// The court's code of a tender's legal basis (CD_TIPO_FUNDAMENTACAO): the stored text of
// CADLIC.ARTIGO_INCISO must equal one of the purchasing module's texts exactly, with its
// mix of "nº" and "n°"; any other text gives the empty code.
QString TipoFundamentacao(const QString &artigoInciso);
