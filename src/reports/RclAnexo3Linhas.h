#pragma once

class ClientDataSet;
class TDM_RREO_ANEXO3;

// The rows the one-column print of RREO annex III shows, from a calculation kept in memory.
class RclAnexo3Linhas
{
public:
    RclAnexo3Linhas() = delete;

    // A gain on line 51 (the RS layout's "IV - ( + ) PERDA PARA O FUNDEB") is no loss: a
    // positive total prints as 0, and the totals are evaluated again.
    static void zeraPerdaFundeb(TDM_RREO_ANEXO3 &anexo);
    // The computed rows (fields and rows) into destino, in code order, without the month-label
    // row; destino is left on its first row.
    static void copia(ClientDataSet &linhas, ClientDataSet &destino);
};
