#pragma once

#include "pad/PadRowFormat.h"

#include <QStringList>

class Connection;
struct NamedStatement;

// A writer's detail lines straight from its statement, without the file frame (one per row the
// writer accepts), and their comparison with lines written by hand.
namespace WriterLines {

QStringList of(Connection &connection, PadRowFormat &format, const NamedStatement &statement);
// Every line must have the layout's width.
QStringList ofWidth(Connection &connection, PadRowFormat &format, const NamedStatement &statement,
                    int width);
void expectEqual(const QStringList &written, const QStringList &expected);

} // namespace WriterLines
