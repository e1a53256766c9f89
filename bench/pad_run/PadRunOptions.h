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
    int month = 1;
    GeraPadPor mode = GeraPadPor::Entidade;
    QString code;
    QString outputFolder;
    QString previousYearFolder;
    // Item texts of the file list; empty for all.
    QStringList files;

    // Reads the application's arguments; prints the usage and returns nothing when they do not
    // make a run.
    static std::optional<PadRunOptions> parse(const QStringList &arguments);
};
