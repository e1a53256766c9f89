#pragma once

#include "PadFileItems.h"
#include "PadItemRun.h"
#include "PadValidation.h"

#include <QString>

#include <functional>
#include <map>

class ClientDataSet;
class Connection;
class ExportRunStopped;
class PadRunObserver;

// Carries a validated PAD run (GERA_PAD): resets the error log and the display, fills two
// mapping columns of the accounting database, reads the entity type and runs the checked items
// in list order, all reading one snapshot of the database, then reports the outcome. One run per
// item whose writers exist is registered; items without one are skipped.
class PadRunController
{
public:
    // What a run works on; all of it belongs to the caller.
    struct Parts
    {
        Connection &connection;
        PadRunObserver &observer;
        // cdsXML_Erros, and the main data module's CdsTravaEntidade.
        ClientDataSet &errorLog;
        ClientDataSet &lockDates;
        // Where the error logs are saved (ends with "/").
        QString programFolder;
    };

    explicit PadRunController(const Parts &parts);

    void setItemRun(PadItem item, PadItemRun run);
    bool hasItemRun(PadItem item) const { return m_itemRuns.count(item) > 0; }
    // FechaDataSets of the data module, run after the last writer.
    void setCloseDataSets(std::function<void()> closeDataSets);

    // Runs the export. Returns after success, after finding nothing and after a stop; other
    // errors propagate once the display is reset and the error log saved. A file that cannot
    // be written, or an output folder another run holds, also goes to the error list.
    void GERA_PAD(const PadRun &run);
    // Runs a run's checks under its stop: what they found, with no run when a stop ended them
    // (the stop then told as a run's).
    PadValidation checkUnderStop(const std::function<PadValidation()> &check);

    // How a run is named where it tells that it stopped.
    static QString runTitle() { return QStringLiteral("Geração dos arquivos do PAD"); }

private:
    // What the writers of a run reported.
    struct Outcome
    {
        bool exported = false;
        bool findingsLogged = false;
    };

    void startRun();
    void endStopped(const ExportRunStopped &stopped);
    void runItems(const PadRun &run, Outcome &outcome);
    void writeItems(const PadRun &run, Outcome &outcome);
    void reportOutcome(const Outcome &outcome);
    void finishRun(const Outcome &outcome);
    void failRun();
    void resetDisplay();
    qint64 fillDeductionCodes();
    static QString deductionCodesStored(qint64 rows);
    bool hasRows(const QString &select);
    int readEntityType(const PadRun &run);
    static bool itemApplies(const PadItemInfo &info, const PadRun &run, int entityType);

    Parts m_parts;
    std::map<PadItem, PadItemRun> m_itemRuns;
    std::function<void()> m_closeDataSets;
};
