#pragma once

#include "RecordingLicitaconObserver.h"

#include "licitacon/LicitaconRun.h"
#include "licitacon/LicitaconRunController.h"

#include "platform/dataset/ClientDataSet.h"
#include "platform/db/Connection.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <map>
#include <optional>

// A LicitaCon workstation on a database: its own connection, a recording observer, the error
// log and a controller with the writers the test registers. Its runs are of entity group 1 up
// to 31/12/2019, checked on 10/01/2020, each into a new folder.
class LicitaconWorkstation
{
public:
    explicit LicitaconWorkstation(const ConnectionParameters &parameters);

    // The run value of the check; empty, with the check's messages reported, when it failed.
    std::optional<LicitaconRun> check();

    // Every file of a folder by name, with its bytes.
    static std::map<QString, QByteArray> filesIn(const QString &folder);

    // Two runs on one database at once: this workstation's and, once this one's first file is
    // written, the other's, after meanwhile() when given. The message of the InOutError the
    // other's run raised, empty when it raised none.
    struct Overlap
    {
        LicitaconRunController::Outcome outcome;
        QString refusal;
    };
    Overlap runWhileAnotherStarts(const LicitaconRun &run, LicitaconWorkstation &other,
                                  const LicitaconRun &otherRun,
                                  const std::function<void()> &meanwhile = {});

    Connection connection;
    RecordingLicitaconObserver observer;
    ClientDataSet errorLog {QStringLiteral("cdsXML_Erros")};
    LicitaconRunController controller;
};
