#pragma once

#include <QStringList>

class ClientDataSet;
class TDM_RGF_ANEXO1;

// The three parts of a computed RGF annex I that the dialog prints: the expense lines with their
// twelve-month total, the RCL line (60) and the expense total with the limits (61 to 64), each
// with its caption and code, in code order; rows of code 0 or below are left out, and so are the
// RO lines that the calculation's preparation excluded (FILTRO_LINHA_RO).
namespace Rgf1EnteLinhas {

// Recreates the three datasets (DESCRICAO, VALOR, CODIGO and, for the RCL and the limits, PERC)
// and fills them from the rows of the calculation's cdsGeral.
void copia(TDM_RGF_ANEXO1 &anexo, ClientDataSet &rel, ClientDataSet &rcl, ClientDataSet &limites);

// The reference month of a period: the last month of four-month period 1 to 3 or of six-month
// period 1 to 2.
int mesDoPeriodo(bool semestre, int periodo);

// The names of the six-month or of the four-month periods, in order; the RS consortium accounts
// are chosen by them.
QStringList periodos(bool semestre);

} // namespace Rgf1EnteLinhas
