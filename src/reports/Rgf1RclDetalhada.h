#pragma once

#include "reports/LineLayoutChoice.h"
#include "reports/Rgf1TransferenciaCondicao.h"

#include <QString>

#include <array>
#include <optional>
#include <vector>

class ClientDataSet;
class Connection;

// The RCL and limit lines of a stored RGF annex I shown month by month for the print: the RCL of
// each month of the window (from the month's stored RREO annex III), the individual-amendment
// transfers by month and, in 2020, the bench-amendment transfers, the RCL less them, the three
// limits over each month's RCL, and a line of the expense in percent of the RCL less the
// transfers. Both transfer lines are picked out
// as the stored totals pick them, so a line's months add up to its total. The rows are found by
// their codes in the layout in force; layouts without transfer lines (SP, RS, GO 2019) show the
// RCL and the limits only.
class Rgf1RclDetalhada
{
public:
    using Meses = std::array<double, 12>;

    // The codes of the RCL part of a layout; 0 where the layout has no such line.
    struct Linhas
    {
        int rcl = 0;
        int transferencias = 0;
        // 2020 only.
        int bancada = 0;
        int ajustada = 0;
        int dtp = 0;
        int maximo = 0;
        int prudencial = 0;
        int alerta = 0;
    };

    // One kind of transfer: its revenue conditions and, without the previous year's database,
    // its typed previous-year months, January to December, already divided.
    struct Transferencia
    {
        Rgf1TransferenciaCondicao condicao;
        std::optional<Meses> digitadas;
    };

    struct Contexto
    {
        Connection &atual;
        // The previous year's database, when it can be read.
        Connection *anterior = nullptr;
        int ano = 0;
        // Two digits.
        QString mes;
        int divisor = 1;
        int codigoLinhaRcl = 0;
        QString layoutAnexo3;
        Transferencia individuais;
        Transferencia bancada;
        int codigoLinhaDtp = 0;
        double lmtMax = 0;
        double lmtPru = 0;
        double lmtAlert = 0;
    };

    static std::optional<Linhas> linhas(const LineLayoutKey &key);

    // Rewrites the month columns of the open rcl rows and fills dtpDetail (emptied first) with
    // the percentage line "% DA DESPESA SOBRE A RCL"; a month whose RCL less the transfers is 0
    // gets no percentage.
    static void escreve(const Contexto &contexto, const Linhas &linhas, ClientDataSet &rcl,
                        ClientDataSet &despesa, ClientDataSet &dtpDetail);

    // The month columns of the RCL line of the month's stored RREO annex III; zeros without it.
    static Meses rclPorMes(const Contexto &contexto);
    // The transfers of a kind placed in the window's columns: the reference month down to
    // January of this year, then December downward of the previous year; divided and rounded.
    static Meses transferenciasPorMes(const Contexto &contexto, const Transferencia &transferencia);

private:
    static std::vector<std::pair<int, double>> receitaPorMes(Connection &connection,
                                                             const QString &condicao, int ano,
                                                             const QString &comparacao, int mes);
    static void escreveMeses(ClientDataSet &rows, int codigo, const Meses &meses);
    static void escrevePercentual(const Contexto &contexto, const Meses &base,
                                  ClientDataSet &despesa, ClientDataSet &dtpDetail);
};
