#pragma once

#include "reports/AnexoRgf1Agrupamento.h"

#include <QString>

#include <map>
#include <optional>
#include <vector>

class Connection;

// The settlements of one year's database for the months of an RGF annex I window, and the
// commitments and settlements of the unprocessed payables' year, each read once in groups of
// equal tested values. A line's amounts are then the sums of the groups its test accepts: the
// same figures, to the cent, as the line's own settlement statement.
class Rgf1Liquidacoes
{
public:
    struct Filtros
    {
        // "<=" or ">=" and the month the settlement months compare with.
        QString filtroAno;
        QString mesReferencia;
        // The entity condition over the allocation C, or empty.
        QString filtroEmpresa;
        // " (year) ": the year of the unprocessed payables.
        QString filtroRestos;
    };

    Rgf1Liquidacoes(Connection &connection, const AnexoRgf1Agrupamento &agrupamento,
                    const Filtros &filtros);

    // The line's amount by month ("01" to "12"), months with a null sum left out; with
    // comRestos and a line with restos also "RE": the commitments of the unprocessed payables'
    // year less their settlements dated in that year, left out when no commitment is accepted.
    std::map<QString, double> amounts(const AnexoRgf1Agrupamento::Linha &linha, bool comRestos);

private:
    struct Grupo
    {
        QString mes;
        AnexoRgf1Agrupamento::Valores valores;
        // The group's sum in cents; none when every amount of it is null.
        std::optional<qint64> centavos;
    };
    using Grupos = std::vector<Grupo>;
    // The accepted groups' sum in cents; none when no accepted group has a sum.
    using Soma = std::optional<qint64>;

    // The months with a group the test accepts, and the accepted groups' sum of each.
    std::map<QString, Soma> porMes(const AnexoRgf1Agrupamento::Teste &teste) const;
    std::optional<double> restos(const AnexoRgf1Agrupamento::Teste &teste);
    Grupos le(const QString &colunaMes, const QString &resto);
    static Soma soma(const Grupos &grupos, const AnexoRgf1Agrupamento::Teste &teste);
    static double reais(qint64 centavos);

    Connection &m_connection;
    const AnexoRgf1Agrupamento &m_agrupamento;
    Filtros m_filtros;
    Grupos m_liquidado;
    std::optional<Grupos> m_empenhadoRestos;
    std::optional<Grupos> m_liquidadoRestos;
};
