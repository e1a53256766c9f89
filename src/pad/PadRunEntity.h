#pragma once

#include "PadRunSettings.h"

#include "export/RunEntityFilter.h"

#include <QString>

// The entity or entity group of a validated run, with its entity filter (FILTRO_EMPRESA) and,
// for a group, the join of its members.
struct PadRunEntity : RunEntityFilter
{
    GeraPadPor mode = GeraPadPor::Entidade;
    // The typed entity or group code (CodGrpEnt).
    int code = 0;
    // CNPJ (digits only) and name of the entity, or of the group's first member of type 1.
    QString cnpj;
    QString name;

    bool isGroup() const { return mode == GeraPadPor::GrupoDeEntidade; }
    // Makes this the run of entity group groupCode, with the group's join and filter.
    void setGroup(int groupCode);
    // "E" or "G": the TIPO column of the court code lists and work tables (TipoEntidade).
    QString tipoEntidade() const;
};
