#pragma once

#include "LicitaconParameters.h"

#include <QString>

#include <optional>

// Whether a run is for one entity or for an entity group (the screen's "Gerar LICITACON por:").
enum class GeraLicitaconPor { Entidade = 0, GrupoDeEntidade = 1 };

// What the LicitaCon screen hands over for a run: the user's choices as its controls hold them.
// Validation turns it into a LicitaconRun; nothing writes back into it.
struct LicitaconRunSettings
{
    // The output folder as typed or chosen (edCaminho).
    QString edCaminho;
    // The end date's text as the date edit shows it, dd/mm/yyyy (editfim).
    QString editfim;
    GeraLicitaconPor geraPor = GeraLicitaconPor::Entidade;
    // Entity and group codes as typed.
    QString edEmpresa;
    QString edgrupo;
    // vLicAno and vCampoContratoLic as the screen read them when it was shown; without them the
    // check reads the parameter row itself.
    std::optional<LicitaconParameters> parameters;

    bool isGroup() const { return geraPor == GeraLicitaconPor::GrupoDeEntidade; }
};
