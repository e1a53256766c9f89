#pragma once

#include "reports/AnexoRgf1Agrupamento.h"

#include <QString>
#include <QStringView>

#include <optional>
#include <vector>

// A WHERE condition of LIKE and NOT LIKE tests joined by AND, OR and parentheses, read from its
// SQL text so that one text gives both the statement and the test of a grouped row. The tests
// name their operand by its SQL text; each known operand is one of the grouped values.
class SqlCondicao
{
public:
    // An operand the condition may test: its exact SQL text and the index of its value.
    struct Operando
    {
        QString sql;
        int valor;
    };

    // The condition of the text; none when the text holds anything else (another operand,
    // operator or function), so that its row keeps a statement of its own.
    static std::optional<SqlCondicao> le(QStringView texto, const std::vector<Operando> &operandos);

    // Whether the engine keeps a row with these values. A null operand makes its test unknown;
    // without a NOT over a compound, the row is kept exactly when the condition is true with
    // every unknown test taken as false.
    bool aceita(const AnexoRgf1Agrupamento::Valores &valores) const;

    bool operator==(const SqlCondicao &) const = default;

private:
    struct No
    {
        enum class Tipo { Como, NaoComo, E, Ou };
        Tipo tipo = Tipo::Como;
        int valor = 0;
        QString padrao;
        std::vector<No> filhos;

        bool operator==(const No &) const = default;
    };
    class Leitor;

    static bool aceita(const No &no, const AnexoRgf1Agrupamento::Valores &valores);

    No m_raiz;
};
