#pragma once

#include "licitacon/LicitaconFileContext.h"
#include "licitacon/LicitaconFileFrame.h"
#include "licitacon/LicitaconFileWriter.h"
#include "licitacon/LicitaconFiles.h"
#include "licitacon/LicitaconRunController.h"

// Registers the writer of every LicitaCon file that has one with a run controller: one line a
// file, "LicitaconWriters::add<XFile>(controller, LicitaconFile::X);".
namespace LicitaconWriters {

void registerIn(LicitaconRunController &controller);

// The run of a file whose writer is made from the file's context and written in its frame; it
// reports whether the writer's statement returned records.
template<typename Writer>
void add(LicitaconRunController &controller, LicitaconFile file)
{
    controller.setFileRun(file, [file](const LicitaconFileContext &context) {
        Writer writer(context);
        return context.frame.write(file, writer);
    });
}

} // namespace LicitaconWriters
