#pragma once

#include <QByteArray>

// The sample town's coat of arms, drawn from shapes (no fonts needed), as PNG bytes.
class SampleLogo
{
public:
    static QByteArray png();
};
