#pragma once

#include "FixtureDatabase.h"
#include "RecordingPadObserver.h"

#include "pad/PadFileFrame.h"
#include "pad/PadRunController.h"
#include "pad/PadRunSettings.h"
#include "pad/PadRunState.h"

#include "platform/dataset/ClientDataSet.h"

#include <QString>

// A PAD run on a fresh fixture database (basic.sql): run state, settings for entity 1 and
// January of 2019 with every item checked and existing folders, a recording observer, the
// data module's datasets and the run controller.
class PadRunHarness
{
public:
    PadRunHarness();

    // Registers, for every item, writers of the item's files whose statement is sql.
    void registerWriters(const QString &sql);
    QString outputFile(const QString &fileName) const;
    QByteArray outputBytes(const QString &fileName) const;

    FixtureDatabase database {{QStringLiteral("basic.sql")}};
    PadRunState state;
    PadRunSettings settings;
    RecordingPadObserver observer;
    ClientDataSet cdsAux {QStringLiteral("cdsAux")};
    ClientDataSet cdsXML_Erros {QStringLiteral("cdsXML_Erros")};
    ClientDataSet CdsTravaEntidade {QStringLiteral("CdsTravaEntidade")};
    QString outputFolder;
    QString previousYearFolder;
    QString programFolder;
    PadFileFrame frame {state, settings, observer, cdsAux};
    PadRunController controller;
};
