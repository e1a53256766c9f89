#pragma once

#include "FixtureDatabase.h"
#include "RecordingPadObserver.h"

#include "pad/PadFileFrame.h"
#include "pad/PadRun.h"
#include "pad/PadRunController.h"
#include "pad/PadRunSettings.h"
#include "pad/PadRunValidation.h"

#include "platform/dataset/ClientDataSet.h"

#include <QString>

// A PAD run on a fresh fixture database (basic.sql): settings for entity 1 and January of 2019
// with every item checked and existing folders, the run value validation makes of them (for the
// frame), a recording observer, the data module's datasets, the validation and the controller.
class PadRunHarness
{
public:
    PadRunHarness();

    // Registers, for every item, writers of the item's files whose statement is sql.
    void registerWriters(const QString &sql);
    // Validates the settings.
    PadValidation validate();
    QString outputFile(const QString &fileName) const;
    QByteArray outputBytes(const QString &fileName) const;

    FixtureDatabase database {{QStringLiteral("basic.sql")}};
    QString outputFolder;
    QString previousYearFolder;
    QString programFolder;
    PadRunSettings settings;
    PadRun runValue;
    RecordingPadObserver observer;
    ClientDataSet cdsXML_Erros {QStringLiteral("cdsXML_Erros")};
    ClientDataSet CdsTravaEntidade {QStringLiteral("CdsTravaEntidade")};
    PadFileFrame frame {runValue, database.connection(), observer};
    PadRunController controller;
};
