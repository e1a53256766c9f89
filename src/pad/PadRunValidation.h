#pragma once

#include "PadValidation.h"

#include <QDate>
#include <QString>

class Connection;
class PadRunObserver;
struct PadRunSettings;

// The checks before a PAD run (TEM_ERRO): every check runs, each failure shows its dialog and
// adds its line to the observer's error list. What passes becomes the run value.
class PadRunValidation
{
public:
    PadRunValidation(Connection &connection, PadRunObserver &observer);

    PadValidation TEM_ERRO(const PadRunSettings &settings);

private:
    void reportError(const QString &message);
    void checkItems(const PadRunSettings &settings);
    void checkMonth(const PadRunSettings &settings, PadRun &run);
    void checkFolders(const PadRunSettings &settings, PadRun &run);
    void checkPeriod(const PadRunSettings &settings, PadRun &run);
    void loadEntity(const PadRunSettings &settings, PadRun &run);
    void checkSettlementInvoices(const PadRun &run);

    Connection &m_connection;
    PadRunObserver &m_observer;
    bool m_error = false;
};
