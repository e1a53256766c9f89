#pragma once

#include "pad/PadFileItems.h"
#include "pad/PadRunSettings.h"

#include <QStringList>

#include <initializer_list>

class Connection;

// A headless PAD run of the program on a sample year: validates the settings, runs every checked
// item that has a writer (expenditure, balance, revenue, register and trial-balance files) into
// the settings' output folder and saves the run's error log to logFolder.
namespace SamplePadRun {

// The settings of a run of an entity or group for a whole month of the year, into folder (also
// the previous-year folder), with the items checked.
PadRunSettings settingsFor(GeraPadPor mode, int code, const QString &year, int month,
                           const QString &folder, std::initializer_list<PadItem> items);

// The run's findings, each "SEQ TIPO ID: ERRO"; throws when the settings do not validate.
QStringList run(Connection &connection, const PadRunSettings &settings, const QString &logFolder);

} // namespace SamplePadRun
