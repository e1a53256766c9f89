/*
 * Runs LicitaCon checks and exports for tests on one database through a single connection,
 * observer, error log and controller. runWhileAnotherStarts uses the observer's process-events
 * hook to start a second workstation's export partway through this one's.
 */
#include "LicitaconWorkstation.h"

#include "TestEnvironment.h"
#include "TestFiles.h"
#include "googletest.h"

#include "licitacon/LicitaconErrorLog.h"
#include "licitacon/LicitaconRunSettings.h"
#include "licitacon/LicitaconValidation.h"

#include "platform/text/InOutError.h"

#include <QDir>

// The controller is built from connection, observer and errorLog, so those members must stay
// declared before it.
LicitaconWorkstation::LicitaconWorkstation(const ConnectionParameters &parameters)
    : connection(parameters)
    , controller({connection, observer, errorLog})
{ }

std::optional<LicitaconRun> LicitaconWorkstation::check()
{
    // A fresh error log in a new folder keeps earlier findings out of this check.
    LicitaconErrorLog::recreate(errorLog, TestEnvironment::newFolder() + u'/');
    LicitaconRunSettings settings;
    settings.edCaminho = TestEnvironment::newFolder();
    settings.editfim = QStringLiteral("31/12/2019");
    settings.geraPor = GeraLicitaconPor::GrupoDeEntidade;
    settings.edgrupo = QStringLiteral("1");
    // The check date is fixed at 10/01/2020 so results do not depend on the day the test runs.
    auto run = LicitaconValidation(connection, observer, [] {
                   return QDate(2020, 1, 10);
               }).TEM_ERRO(settings);
    EXPECT_TRUE(run) << observer.errors.join(u'\n').toStdString();
    return run;
}

std::map<QString, QByteArray> LicitaconWorkstation::filesIn(const QString &folder)
{
    std::map<QString, QByteArray> files;
    for (const QString &name : QDir(folder).entryList(QDir::Files))
        files[name] = fileBytes(QDir(folder).filePath(name));
    return files;
}

LicitaconWorkstation::Overlap
LicitaconWorkstation::runWhileAnotherStarts(const LicitaconRun &run, LicitaconWorkstation &other,
                                            const LicitaconRun &otherRun,
                                            const std::function<void()> &meanwhile)
{
    Overlap overlap;
    bool started = false;
    observer.filesDone = 0;
    // Fires whenever the run processes events. started makes the other run begin only once, at the
    // first event after exactly one file is done.
    observer.onProcessEvents = [&] {
        if (observer.filesDone != 1 || started)
            return;
        started = true;
        if (meanwhile)
            meanwhile();
        try {
            other.controller.GERA_LICITACON(otherRun);
        } catch (const InOutError &error) {
            // Only an InOutError is caught and kept as the refusal; any other exception leaves the
            // hook.
            overlap.refusal = error.message();
        }
    };
    overlap.outcome = controller.GERA_LICITACON(run);
    // Cleared because the hook captures this call's locals by reference.
    observer.onProcessEvents = nullptr;
    EXPECT_TRUE(started);
    return overlap;
}
