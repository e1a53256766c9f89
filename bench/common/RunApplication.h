#pragma once

#include "OffscreenPlatform.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <cstring>
#include <memory>

// The application object of a headless run. With --window-thread (taken out of the arguments)
// the run is made as from the program's window: a GUI application with no screen, whose engine
// calls are handed to each connection's thread while its own thread handles events, so that
// the cost of that hand-over can be measured against the plain run.
inline std::unique_ptr<QCoreApplication> runApplication(int &argc, char *argv[])
{
    bool windowThread = false;
    int kept = 0;
    for (int index = 0; index < argc; ++index) {
        if (index > 0 && std::strcmp(argv[index], "--window-thread") == 0)
            windowThread = true;
        else
            argv[kept++] = argv[index];
    }
    argc = kept;
    if (!windowThread)
        return std::make_unique<QCoreApplication>(argc, argv);
    useOffscreenPlatformUnlessChosen();
    return std::make_unique<QGuiApplication>(argc, argv);
}
