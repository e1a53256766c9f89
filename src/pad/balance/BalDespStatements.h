#pragma once

#include "platform/db/NamedStatement.h"

#include <QString>

#include <array>
#include <vector>

struct PadRun;

// The nine year-to-date movements of an allocation key, in the order the balance line writes
// them.
enum class Movement {
    SuplPositivo,
    SuplEspecial,
    SuplExtra,
    SuplNegativo,
    RemanejaPositivo,
    RemanejaNegativo,
    Empenhado,
    Liquidado,
    Pago,
};
constexpr int movementCount = 9;

// One movement's statement: a sum per allocation key, in the column named after the movement.
struct MovementStatement
{
    Movement movement;
    NamedStatement statement;
};

// The statements of the expenditure balance for a run: the nine movement sums of the year to
// date and the allocations of the entity, each grouped by the allocation key. All carry the
// entity filter on the allocation, so that another entity's allocations with the same codes add
// nothing; the resource column follows the run's vSIAPC setting.
class BalDespStatements
{
public:
    explicit BalDespStatements(const PadRun &run);

    // The movements in the order they are read: commitments, settlements, payments, then the
    // six kinds of budget alteration.
    std::vector<MovementStatement> movements() const;
    // The name of the movement's sum column ("SUPLPOSITIVO", ...).
    static QString columnOf(Movement movement);

    // The entity's allocations other than extra-budgetary ones, with their appropriation, in key
    // order; RECURSO_SEM_CADASTRO is 1 when the register RECURSO lists does not hold the key's
    // resource.
    NamedStatement allocations() const;
    // The same allocations whose appropriation is null: ROW_KEY names each allocation,
    // MISSING the empty column.
    NamedStatement allocationsWithoutAppropriation() const;
    // The entity's allocations of no kind, neither budgetary nor extra-budgetary (EXTRA null):
    // whether they belong in the balance cannot be told, so neither they nor their movements are
    // in it. ROW_KEY names each allocation, MISSING the empty column.
    NamedStatement allocationsWithoutKind() const;
    // The year-to-date movements that the sums skip for a null: a commitment without
    // allocation, and the entity's commitments, settlements, payments and alterations without
    // an amount. ROW_KEY names each, MISSING the empty column.
    NamedStatement movementsWithNullValues() const;

private:
    NamedStatement movement(const char *sum, const char *sources, const char *date,
                            const char *conditions) const;
    QString keyColumns() const;
    QString entityJoin() const;
    QString entityFilter() const;

    const PadRun &m_run;
};
