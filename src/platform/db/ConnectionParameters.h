#pragma once

#include <QString>

// Where and as whom a Connection attaches.
struct ConnectionParameters
{
    // A database file opened by the embedded engine ("/data/VESKA2019.FDB") or a database on a
    // server ("host:/data/VESKA2019.FDB").
    QString database;
    QString user;
    QString password;
    QString role;
    // The connection character set: empty (NONE: texts travel as stored) or "WIN1252".
    QString characterSet;
    int dialect = 3;
};
