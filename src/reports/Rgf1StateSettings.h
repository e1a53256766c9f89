#pragma once

#include <QString>

class Connection;
struct AnexoRgf1Settings;

// The part of an RGF annex I preparation that reads what the RO and PI layouts need: the RO
// court's parameters with its PACS/PSF account list of the previous year, and the PI court's
// PAC/PSF account lists of both years.
namespace Rgf1StateSettings {

struct Databases
{
    Connection &atual;
    Connection &anterior;
    // The previous year's database can be read.
    bool temAnoAnterior = false;
};

// Fills IRRF, PACS, VERBAS, PACS_RE_DESP, FILTRO_LINHA_RO, FILTRO_PACS_2018, FILTRO_PI_NOVO
// and FILTRO_PI_ANTIGO for the year, layout flag and state already in settings. Returns why the
// calculation must not run, empty when it may.
QString prepara(const Databases &databases, AnexoRgf1Settings &settings);

} // namespace Rgf1StateSettings
