#pragma once

#include <QString>

#include <array>
#include <optional>
#include <set>

// The signature region of the RREO annex III module report: 5, 4 or 3 slots (espacos), and which of
// them print (slot n is index n - 1).
struct Rreo3Assinaturas
{
    int espacos = 3;
    std::array<bool, 5> visivel {};

    bool operator==(const Rreo3Assinaturas &) const = default;
};

// What the module report's before-print work decides: the texts of its header, its columns,
// which rows print shaded or not at all, the coat of arms, the note, the erratum and the
// signatures.
struct Rreo3ModuloAjustes
{
    // MES1 to MES12, e.g. "SET/2019".
    std::array<QString, 12> cabecalhos;
    QString periodo;
    QString cliente;
    QString unidade;
    // The SP state layout: one wide total column, no forecast, sum rows shaded.
    bool colunasSp = false;
    // Row codes that do not print (RO state layout).
    std::set<int> codigosOcultos;
    bool brasao = false;
    std::optional<QString> nota;
    std::optional<QString> errata;
    Rreo3Assinaturas assinaturas;
};
