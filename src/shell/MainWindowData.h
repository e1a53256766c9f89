#pragma once

#include <QString>

// What the main window reads from and writes to the database, kept apart so the window can be
// built and tested without one. The program passes the implementation over the data modules.
class MainWindowData
{
public:
    // The accounting year and the client's name shown in the status bar.
    struct ClientSummary
    {
        QString MEXER;
        QString CLNT1;
    };

    virtual ~MainWindowData() = default;

    // Makes sure KOVAL_PARAM has its parameter row (see ParameterRowDefaults).
    virtual void ensureParameterRow() = 0;

    // Connects the current-year database and reads the client's accounting year and name; both
    // empty when the client's entity is not found.
    virtual ClientSummary readClient() = 0;
};
