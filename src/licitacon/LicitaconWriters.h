#pragma once

class LicitaconRunController;

// Registers the writer of every LicitaCon file that has one with a run controller: one line a
// file, "controller.setFileRun(LicitaconFile::X, run of X's writer)".
namespace LicitaconWriters {

void registerIn(LicitaconRunController &controller);

} // namespace LicitaconWriters
