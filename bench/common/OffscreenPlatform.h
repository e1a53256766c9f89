#pragma once

#include <QByteArray>
#include <QtGlobal>

// The drivers lay reports out and print them with no screen: Qt's offscreen platform, unless the
// caller chose another. Called before the application object exists.
inline void useOffscreenPlatformUnlessChosen()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}
