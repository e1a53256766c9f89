#pragma once

#include <QString>

// The system's texts break lines the Windows way, with CR or CR LF; Qt's plain-text views and
// labels break only at LF and show a lone CR as nothing, and a terminal moves back to the start
// of the line on it.
namespace LineBreaks {

// Every CR LF and every lone CR as LF.
QString asLineFeeds(QString text);

// The text's lines, blank ones left out and each trimmed, joined by "; ": one console line.
QString onOneLine(const QString &text);

} // namespace LineBreaks
