#pragma once

#include "export/ExportRunObserver.h"

#include <array>

// The fields of the LicitaCon screen a message of a run's checks names: the focus goes to it.
enum class LicitaconInputField { Entity, Group, EndDate, OutputFolder };

inline constexpr std::array licitaconInputFields {
        LicitaconInputField::Entity, LicitaconInputField::Group, LicitaconInputField::EndDate,
        LicitaconInputField::OutputFolder};

// How a LicitaCon run reports to whoever started it: what every export reports, and the
// LicitaCon screen's error grid, which opens when the error log receives a record. The plain
// observer shows nothing and never asks to stop: the data module's until a screen or driver
// hands it its own.
class LicitaconRunObserver : public ExportRunObserver
{
public:
    virtual void errorLogged() { }
    virtual void focusField(LicitaconInputField /*field*/) { }
    // What a run stopped by the user left on the disk, said in the one message of the stop
    // after "Operação Cancelada pelo Usuário!"; empty says nothing more.
    virtual QString stopAccount() const { return QString(); }
};
