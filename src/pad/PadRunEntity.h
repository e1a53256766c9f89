#pragma once

#include "PadRunSettings.h"

#include <QString>

// The entity or entity group of a validated run.
struct PadRunEntity
{
    GeraPadPor mode = GeraPadPor::Entidade;
    // The typed entity or group code (CodGrpEnt).
    int code = 0;
    // " AND (...)": the entity filter under the alias TABEMPRESA, built from integer codes only
    // (FILTRO_EMPRESA); empty when the entity or group was not found.
    QString filter;
    // A group's join of its members under the alias TABEMPRESA, which the filter needs; empty
    // for one entity (EntityGroup).
    QString join;
    // CNPJ (digits only) and name of the entity, or of the group's first member of type 1.
    QString cnpj;
    QString name;

    bool isGroup() const { return mode == GeraPadPor::GrupoDeEntidade; }
    // Makes this the run of entity group groupCode, with the group's join and filter.
    void setGroup(int groupCode);
    // "E" or "G": the TIPO column of the court code lists and work tables (TipoEntidade).
    QString tipoEntidade() const;
    // The filter and the join under the alias of the table that holds the entity code in a
    // statement; the join goes right after that table.
    QString filterAs(const QString &alias) const;
    QString joinAs(const QString &alias) const;
    // The filter and the join on the column that holds the entity code in a statement ("Z.UG"
    // of a journal line).
    QString filterOn(const QString &column) const;
    QString joinOn(const QString &column) const;
};
