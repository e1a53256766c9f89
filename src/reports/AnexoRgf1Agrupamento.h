#pragma once

#include "reports/TDmMontaAnexoRgf1.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

// The expense lines of a layout whose amounts are summed in memory from the year's settlements
// read once, grouped by every expression the lines' conditions test, instead of each line
// running its own settlement statement over the whole year.
struct AnexoRgf1Agrupamento
{
    // The values of the expressions for one group, in the order of expressoes; none for null.
    using Valores = std::vector<std::optional<QString>>;
    // A condition over one group's values, as the engine would evaluate it.
    using Teste = std::function<bool(const Valores &)>;

    // One part of a line: the month's settled sum of the groups its test accepts, or with
    // menosPositivo that sum negated when above zero and 0 otherwise.
    struct Parcela
    {
        Teste teste;
        bool menosPositivo = false;
    };
    // Where a line's parts are summed from: the settlements, by month of settlement, or the
    // commitments with a balance left to settle, by month of commitment.
    enum class Fonte { Liquidacoes, EmpenhosComSaldo };
    // A line is the month's sum of its parts; with restos also the unprocessed payables ("RE")
    // of the groups testeRestos accepts, or without it its first part. No parts: the line keeps
    // a statement of its own.
    struct Linha
    {
        std::vector<Parcela> parcelas;
        bool restos = true;
        Fonte fonte = Fonte::Liquidacoes;
        Teste testeRestos;
    };

    // SQL expressions over the commitment B, its allocation C, the entity D and the commitment's
    // budget unit TU (its earlier unit when set, else the allocation's).
    QStringList expressoes;
    // The line of the statement's code, in its database's year and window.
    std::function<Linha(const AnexoRgf1Statement &statement)> linha;
};
