#pragma once

#include "LicitaconRunSettings.h"

#include <QString>

// The entity or entity group of a validated LicitaCon run.
struct LicitaconEntity
{
    GeraLicitaconPor mode = GeraLicitaconPor::Entidade;
    int code = 0;
    // " AND (...)": the entity filter under the alias TABEMPRESA, built from integer codes only
    // (FILTRO_EMPRESA).
    QString filter;
    // CNPJ (digits only) and name of the entity, or of the group's member of type 1.
    QString cnpj;
    QString name;

    bool isGroup() const { return mode == GeraLicitaconPor::GrupoDeEntidade; }
    // The filter with the alias of the table that holds EMPRESA in a statement ("a").
    QString filterAs(const QString &alias) const;
};
