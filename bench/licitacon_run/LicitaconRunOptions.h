#pragma once

#include "licitacon/LicitaconFiles.h"
#include "licitacon/LicitaconRunSettings.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// What the headless LicitaCon run is given on its command line.
struct LicitaconRunOptions
{
    // The program's folder (its VESKA.INI names the database) or a database file.
    QString programFolder;
    QString databaseFile;
    // A Firebird server ("host" or "host/port") through which the database is opened instead of
    // the embedded engine; the database file's path is the same on both sides.
    QString server;
    // dd/mm/yyyy.
    QString endDate;
    GeraLicitaconPor mode = GeraLicitaconPor::Entidade;
    QString code;
    QString outputFolder;
    // The files to write; empty for all of them and the sent marking.
    QList<LicitaconFile> files;

    // Reads the application's arguments; prints the usage and returns nothing when they do not
    // make a run.
    static std::optional<LicitaconRunOptions> parse(const QStringList &arguments);
};
