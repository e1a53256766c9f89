#pragma once

#include "FixtureDatabase.h"
#include "RecordingLicitaconObserver.h"

#include "licitacon/LicitaconFiles.h"
#include "licitacon/LicitaconRun.h"
#include "licitacon/LicitaconRunController.h"

#include "platform/dataset/ClientDataSet.h"

#include <QString>
#include <QStringList>

// A LicitaCon run on a fresh fixture database (basic.sql and licitacon.sql): the run value the
// check makes for entity 1 and the end date 31/07/2019, checked on 05/08/2019, an empty output
// folder, a recording observer, the error log and the controller.
class LicitaconRunHarness
{
public:
    // extraFixtures: data scripts loaded after basic.sql and licitacon.sql.
    explicit LicitaconRunHarness(const QStringList &extraFixtures = {});

    // Registers for the file a fake writer of sql's rows.
    void registerFake(LicitaconFile file, const QString &sql);
    // Registers for LICITACAO a writer of the tenders the run selects, each noted as written,
    // and for CONTRATO the same of the contracts.
    void registerTenderAndContractWriters();
    QString outputFile(const QString &fileName) const;
    QByteArray outputBytes(const QString &fileName) const;
    // The send date and mark of a tender (CADLICITACAO.NUMLIC) or a contract, "-" for null.
    QString tenderMark(int numLic);
    QString contractMark(const QString &codigo);

    FixtureDatabase database;
    QString outputFolder;
    QString programFolder;
    LicitaconRun runValue;
    RecordingLicitaconObserver observer;
    ClientDataSet cdsXML_Erros {QStringLiteral("cdsXML_Erros")};
    LicitaconRunController controller;
};
