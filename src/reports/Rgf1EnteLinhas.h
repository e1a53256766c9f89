#pragma once

class ClientDataSet;

// The three parts of a computed RGF annex I that the dialog prints: the expense lines with their
// twelve-month total, the RCL line (60) and the expense total with the limits (61 to 64), each
// with its caption and code, in code order; rows of code 0 or below are left out.
namespace Rgf1EnteLinhas {

// Recreates the three datasets (DESCRICAO, VALOR, CODIGO and, for the RCL and the limits, PERC)
// and fills them from the rows of TDM_RGF_ANEXO1::cdsGeral.
void copia(ClientDataSet &linhas, ClientDataSet &rel, ClientDataSet &rcl, ClientDataSet &limites);

// The reference month of a period: the last month of four-month period 1 to 3 or of six-month
// period 1 to 2.
int mesDoPeriodo(bool semestre, int periodo);

} // namespace Rgf1EnteLinhas
