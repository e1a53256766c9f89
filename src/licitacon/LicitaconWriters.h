#pragma once

#include "licitacon/LicitaconFileContext.h"
#include "licitacon/LicitaconFileFrame.h"
#include "licitacon/LicitaconFileWriter.h"
#include "licitacon/LicitaconFiles.h"
#include "licitacon/LicitaconRunController.h"

#include <QStringList>

#include <optional>
#include <vector>

// Registers the writer of every LicitaCon file that has one with a run controller: one line a
// file, "LicitaconWriters::add<XFile>(controller, LicitaconFile::X);".
namespace LicitaconWriters {

void registerIn(LicitaconRunController &controller);

// What a registered writer reads: the text of the statements its lines and its record count
// come from, and the columns its lines take as optional, whose null the layout writes as an
// empty field, by the table column they read ("TABLE.COLUMN") and by their names in the
// statement's result; the statement of its base rows. What a check of the
// columns the files read starts from.
struct WriterReads
{
    LicitaconFile file;
    QStringList statements;
    QStringList optionalColumns;
    QStringList optionalNames;
    NamedStatement baseRows;
};

// Each writer's reads, made in the context, file by file; the statements are prepared, not run.
std::vector<WriterReads> reads(const LicitaconFileContext &context);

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
