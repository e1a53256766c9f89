#pragma once

#include "reports/AnexoRgf1Agrupamento.h"

#include "platform/db/Value.h"

#include <QString>
#include <QStringList>

#include <map>
#include <optional>
#include <vector>

class Connection;

// The settlements of one year's database, and the commitments of the unprocessed payables'
// year, each read once in groups of equal tested values; the commitments with a balance left
// to settle are read so when a line asks for them. A line's amounts are then the sums of the
// groups its test accepts: the same figures, to the cent, as the line's own statement.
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
        // The month lies in the window; the year is the unprocessed payables' year.
        bool naJanela = true;
        bool doAnoDosRestos = false;
        AnexoRgf1Agrupamento::Valores valores;
        // The group's sum in cents; none when every amount of it is null.
        std::optional<qint64> centavos;
    };
    using Grupos = std::vector<Grupo>;
    // The accepted groups' sum in cents; none when no accepted group has a sum.
    using Soma = std::optional<qint64>;
    // One grouped read. The commitments E (with their settlements A) are first summed by month
    // and flags and by every commitment column the expressions and joins read; those groups,
    // as B, are then joined and grouped by the expressions. Each leading column is SQL over A
    // or E, empty when the read has none (no month; every group in the window; no group of the
    // payables' year).
    struct Leitura
    {
        QString mes;
        QString naJanela;
        QString doAnoDosRestos;
        // The summed amount, "FROM ..." with its conditions over A and E, and the joins of B.
        QString valor;
        QString origem;
        const char *juncoes;
        std::vector<Value> parametros;
    };

    // The window's months with a group the test accepts, and the accepted groups' sum of each.
    static std::map<QString, Soma> porMes(const Grupos &grupos,
                                          const AnexoRgf1Agrupamento::Teste &teste);
    const Grupos &fonte(AnexoRgf1Agrupamento::Fonte fonte);
    std::optional<double> restos(const AnexoRgf1Agrupamento::Teste &teste);
    QStringList colunasDoEmpenho() const;
    Grupos le(const Leitura &leitura);
    static Soma soma(const Grupos &grupos, const AnexoRgf1Agrupamento::Teste &teste,
                     bool soDoAnoDosRestos);
    static double reais(qint64 centavos);

    Connection &m_connection;
    const AnexoRgf1Agrupamento &m_agrupamento;
    Filtros m_filtros;
    Grupos m_liquidado;
    std::optional<Grupos> m_empenhadoComSaldo;
    std::optional<Grupos> m_empenhadoRestos;
};
