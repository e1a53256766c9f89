#pragma once

#include "pad/PadRunSettings.h"

#include <QString>
#include <QStringList>

#include <optional>

// What the headless PAD run is given on its command line.
struct PadRunOptions
{
    // The program's folder (its VESKA.INI names the database) or a database file.
    QString programFolder;
    QString databaseFile;
    // A Firebird server ("host" or "host/port") through which the database is opened instead of
    // the embedded engine; the database file's path is the same on both sides.
    QString server;
    int month = 1;
    GeraPadPor mode = GeraPadPor::Entidade;
    QString code;
    QString outputFolder;
    QString previousYearFolder;
    // The previous-year writers read the folder's files even where the work tables hold rows of
    // the entity or group (the screen's F8).
    bool previousYearFilesOnly = false;
    // Before the run, the previous year's expenditure files are loaded into the work table
    // (BRUB_ANT_IMPORTAR) and the run reads the work tables (the screen's F7).
    bool importBrubAnt = false;
    // Before the run, the folder's register files and previous-year files are loaded into the
    // code lists and work tables ("Arquivos Auxiliares", "Arquivos do ano anterior"), answered
    // yes, and the run reads the work tables.
    bool loadPrevious = false;
    // Item texts of the file list; empty for all.
    QStringList files;
    // Instead of one run, one run per file item and then the whole run, each in a process of
    // its own, printing each run's peak memory (PeakPerFile).
    bool peakPerFile = false;
    // After the floors, the same statements run through isql-fb (IsqlFloor).
    bool isql = false;

    // Reads the application's arguments; prints the usage and returns nothing when they do not
    // make a run.
    static std::optional<PadRunOptions> parse(const QStringList &arguments);
};
