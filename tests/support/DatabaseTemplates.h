#pragma once

#include "platform/db/ConnectionParameters.h"

#include <QString>
#include <QStringList>

// Databases made from fixture scripts, built once per test program. The first request for a
// list of scripts creates a database, runs the scripts into it and keeps the file as a template;
// every request then copies the template, which takes a fraction of the time the scripts take.
class DatabaseTemplates
{
public:
    // Writes at `path` a database made from `scripts` (SQL files, run in order), forced writes
    // off, created by `parameters.user` (the rest of `parameters` opens it).
    static void create(const QString &path, const QStringList &scripts,
                       const ConnectionParameters &parameters);
};
