#pragma once

#include "platform/dataset/ClientDataSet.h"

#include <QObject>

// The general data module created at start: the data of the mapping screens, of the sent-status
// screen and the report SQL builders, which their screens add. Nothing opens when it is created.
class TdmGeralKOVAL : public QObject
{
    Q_OBJECT

public:
    explicit TdmGeralKOVAL(QObject *parent = nullptr);

    // The generic dataset over SQL text built in code, on the current year.
    ClientDataSet cdsAux;
};

extern TdmGeralKOVAL *dmGeralKOVAL;
