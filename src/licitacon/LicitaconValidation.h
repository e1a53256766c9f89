#pragma once

#include "LicitaconRun.h"

#include <QDate>
#include <QString>

#include <functional>
#include <optional>

class Connection;
class LicitaconRunObserver;
struct LicitaconRunSettings;

// The checks before a LicitaCon run (TEM_ERRO): every check runs, each failure adds its line
// and an empty line to the observer's error list. What passes becomes the run value, frozen:
// folder, end date, entity filter, CNPJ and name, layout, header and the day of the check.
// Codes are read as integers and bound; a run never starts from an empty or stale filter.
class LicitaconValidation
{
public:
    using Clock = std::function<QDate()>;

    LicitaconValidation(Connection &connection, LicitaconRunObserver &observer, Clock today);

    // The run of the settings, or none when a check failed.
    std::optional<LicitaconRun> TEM_ERRO(const LicitaconRunSettings &settings);

private:
    void reportError(const QString &message);
    void checkYear(const QString &year);
    void loadEntity(const LicitaconRunSettings &settings, LicitaconRun &run);
    bool loadGroup(int code, LicitaconEntity &entity);
    bool loadSingleEntity(int code, LicitaconEntity &entity);
    void checkEndDate(const LicitaconRunSettings &settings, const QString &year, LicitaconRun &run);
    void checkFolder(const LicitaconRunSettings &settings, LicitaconRun &run);
    void checkCommissionActs(const LicitaconRun &run);

    Connection &m_connection;
    LicitaconRunObserver &m_observer;
    Clock m_today;
    bool m_error = false;
};
