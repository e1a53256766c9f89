#pragma once

#include "PadFileItems.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>

class ClientDataSet;
class Connection;
class PadRunObserver;
struct PadRunSettings;
struct PadRunState;

// Carries a PAD run: TEM_ERRO validates the settings and prepares the run state; GERA_PAD
// resets the error log and the display, fills two mapping columns of the accounting database,
// reads the entity type and runs the checked items in list order, then reports the outcome.
// The data module owns everything the controller works on and registers one run per item
// whose writers exist; items without one are skipped.
class PadRunController
{
public:
    using ItemRun = std::function<void()>;

    // What a run works on; all of it belongs to the caller.
    struct Parts
    {
        Connection &connection;
        PadRunState &state;
        PadRunSettings &settings;
        PadRunObserver &observer;
        // cdsXML_Erros, and the main data module's CdsTravaEntidade.
        ClientDataSet &errorLog;
        ClientDataSet &lockDates;
        // Where the error logs are saved (ends with "/").
        QString programFolder;
    };

    explicit PadRunController(const Parts &parts);

    void setItemRun(PadItem item, ItemRun run);
    bool hasItemRun(PadItem item) const { return m_itemRuns.count(item) > 0; }
    // FechaDataSets of the data module, run after the last writer.
    void setCloseDataSets(std::function<void()> closeDataSets);

    // True when it found an error; every message went to a dialog and to the error memo.
    bool TEM_ERRO();
    // Runs the export. Returns after success, after finding nothing and after a stop; other
    // errors propagate once the display is reset and the error log saved.
    void GERA_PAD();

private:
    void reportError(const QString &message);
    void readAccountingYear();
    void checkFolders();
    static bool folderExists(const QString &folder);
    bool previousYearFilesChecked() const;
    void preparePeriod();
    bool validPeriod(const QDate &start, const QDate &end) const;
    void loadEntity();
    void checkSettlementInvoices();

    void startRun();
    void runItems();
    void finishRun();
    void resetDisplay();
    void fillDeductionCodes();
    bool hasRows(const QString &select);
    void readEntityType();
    bool itemApplies(const PadItemInfo &info) const;

    Parts m_parts;
    std::map<PadItem, ItemRun> m_itemRuns;
    std::function<void()> m_closeDataSets;
};
