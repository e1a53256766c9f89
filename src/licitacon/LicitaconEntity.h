#pragma once

#include "LicitaconRunSettings.h"

#include "export/RunEntityFilter.h"

#include <QString>

// The entity or entity group of a validated LicitaCon run, with its entity filter
// (FILTRO_EMPRESA) and, for a group, the join of its members.
struct LicitaconEntity : RunEntityFilter
{
    GeraLicitaconPor mode = GeraLicitaconPor::Entidade;
    int code = 0;
    // CNPJ (digits only) and name of the entity, or of the group's member of type 1.
    QString cnpj;
    QString name;

    bool isGroup() const { return mode == GeraLicitaconPor::GrupoDeEntidade; }
};
