#pragma once

#include <QString>

class Connection;
struct PadRunEntity;

// The type (TABEMPRESA.TIPO) and CGC of a run's entity as the organ, budget-unit and payment
// files look them up: for a group its first member of type 1, for an entity the entity itself.
// Empty when nothing is found.
struct PadEntityType
{
    // Whether a look-up that finds nothing tries the members of the filter of any other type.
    enum class Fallback { None, OtherTypes };

    QString tipo;
    // The CNPJ of CGC: its digits.
    QString cgc;

    static PadEntityType lookUp(Connection &connection, const PadRunEntity &entity,
                                Fallback fallback = Fallback::None);
};
