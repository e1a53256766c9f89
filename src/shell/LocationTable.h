#pragma once

#include "shell/VeskaSettings.h"

#include <optional>

// The tables of RetornaCaminho: for a location code, the folder or database path built from
// VESKA.INI and the folder that must exist for it. Server mode (Servidor set) and local mode
// have a table each; codes compare without regard to case.
class LocationTable
{
public:
    enum class Creation { None, AllLevels, LastLevel };

    struct Location
    {
        QString path;
        Creation creation = Creation::None;
        QString folderToCreate; // the client-side folder; the path itself unless it is server-side
    };

    explicit LocationTable(VeskaSettings settings);

    // Raises ConversionError for a year code when Ano, or the number after "DA", "DS", "BA" or
    // "BS", is not an integer.
    Location find(const QString &codigo) const;

private:
    std::optional<Location> serverByWholeCode(const QString &code) const;
    std::optional<Location> serverByPrefix(const QString &code) const;
    std::optional<Location> localByYear(const QString &code) const;
    Location localByWholeCode(const QString &code) const;

    QString serverDatabaseFolder(const QString &year) const;
    QString photoDatabase() const;
    // "DS" and "BS" alone give the following year; otherwise numberedYear().
    QString prefixedYear(const QString &code) const;
    // Ano minus the number after the code's two letters; minus 1 when there is none.
    QString numberedYear(const QString &code) const;

    VeskaSettings m_settings;
};
