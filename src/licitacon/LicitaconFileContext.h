#pragma once

#include "export/ExportFinding.h"

#include <functional>

class Connection;
class LicitaconDocuments;
class LicitaconFileFrame;
struct LicitaconRun;
struct LicitaconSentCandidates;

// What the writer of one LicitaCon file is given: the run, the frame to write its file in, the
// accounting database for its look-ups, where its findings go (they mark the file being written
// as incorrect), where its documents are saved, and where LICITACAO and CONTRATO note what
// they wrote for the sent marking.
struct LicitaconFileContext
{
    const LicitaconRun &run;
    LicitaconFileFrame &frame;
    Connection &connection;
    const ExportFindingSink &findings;
    LicitaconDocuments &documents;
    LicitaconSentCandidates &sent;
};

// Writes one file; true when its statement returned records (ARQUIVOEXPORTAR).
using LicitaconFileRun = std::function<bool(const LicitaconFileContext &context)>;
