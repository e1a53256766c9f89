#pragma once

#include <QString>

class Connection;
struct Anexo3Settings;

// The part of an RREO annex III preparation that reads what the state layouts need: the RO
// court's parameters and PACS/PSF account list, the "Contribuições" exclusions and the PI
// court's PAC/PSF account lists of both years.
namespace Anexo3StateSettings {

struct Databases
{
    Connection &atual;
    Connection &anterior;
    // The previous year's database can be read.
    bool temAnoAnterior = false;
};

// Fills vIRRF, vPACS, vPacsReDesp, vFiltroPacs2018, vFiltroContr, vFiltroPiNovo and
// vFiltroPiAntigo for the year, layout flag and state already in settings. Returns why the
// calculation must not run, empty when it may.
QString prepara(const Databases &databases, Anexo3Settings &settings);

} // namespace Anexo3StateSettings
