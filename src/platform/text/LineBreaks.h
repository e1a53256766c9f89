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

// Each run of control characters (CR, LF, tab and the other codes of C0, DEL and C1) as one
// blank: a text that can neither end a record line early nor shift the fields after it, and
// whose words stay apart ("RIOGRANDENSE" CR LF "DE" gives "RIOGRANDENSE DE"). A text without
// them comes back as it is.
QString controlsAsBlank(QString text);

// The text with every CR and LF removed and then each run of the other control characters as
// one blank: the lines of a history joined as typed ("HIST" BEL "ORICO" LF "LINHA2" gives
// "HIST ORICOLINHA2"), for the fields whose line breaks are dropped rather than made blanks.
QString withoutLineBreaks(QString text);

} // namespace LineBreaks
