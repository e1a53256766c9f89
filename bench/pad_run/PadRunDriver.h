#pragma once

#include "PadRunOptions.h"

class PadRunObserver;

// Sets up the main and PAD data modules on the chosen database, fills the run settings as the
// PAD screen would, and runs ValidaGerarPADPor, TEM_ERRO and GERA_PAD with the observer.
class PadRunDriver
{
public:
    PadRunDriver(const PadRunOptions &options, PadRunObserver &observer);
    ~PadRunDriver();

    // 0 after a run, 1 when the validation found errors.
    int run();

private:
    void openDatabase();
    void fillSettings();

    PadRunOptions m_options;
    PadRunObserver &m_observer;
};
