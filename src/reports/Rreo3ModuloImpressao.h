#pragma once

#include "reports/Rreo3ModuloAjustes.h"

#include <QString>

#include <array>
#include <functional>
#include <optional>

class Connection;
class Report;
class TdmSTN;

// The print of RREO annex III from its stored rows (ANEXO_RREO_03) in the module's report.
// The header, the note, the erratum and the signatures are worked out at the module's first
// print only and kept for the later ones; which rows print is decided at every print.
class Rreo3ModuloImpressao
{
public:
    using Impressao = std::function<void(Report &)>;

    // What the print reads of its module.
    struct Modulo
    {
        Connection &conexao;
        TdmSTN &stn;
        QString mes;
        QString layoutStn;
        int ano = 0;
        QString uf;
        QString nomeCliente;
        int divisor = 1;
        bool notaExp = false;
        bool errata = false;
    };

    // ajustes: the module's kept result of its first print (empty before it).
    Rreo3ModuloImpressao(const Modulo &modulo, std::optional<Rreo3ModuloAjustes> &ajustes);

    // Opens the month's stored rows in level order and hands the laid-out report to imprime.
    void IMPRIMIR(const Impressao &imprime);

    // "SET/2019" from the month label 92019: month and year of each column.
    static std::array<QString, 12> cabecalhos(const std::array<qint64, 12> &rotulos);
    // Five slots when signatory 5 signs, else four when signatory 4 does, else three; the
    // slots of the signatories who sign print. assina[n - 1]: ASSINAn is "S".
    static Rreo3Assinaturas assinaturas(const std::array<bool, 5> &assina);

private:
    Rreo3ModuloAjustes RelatorioBeforePrint();
    std::array<qint64, 12> rotulosMeses();
    bool brasao();
    std::optional<QString> nota();
    std::optional<QString> errata();
    std::set<int> codigosOcultos();
    bool estadual(const char *uf) const;

    Modulo m_modulo;
    std::optional<Rreo3ModuloAjustes> &m_ajustes;
};
