#pragma once

#include "DuringTheWait.h"

#include <QString>

class QWidget;
class WaitingWriteWatch;

// The wait window as the window system sees it while what a pressed button started waits on
// held rows, read on the test's event loop once the watch has seen the waiting write: shown, the
// modal window on top (the one that takes input), and stacked over the dialog in use (the dialog
// is its transient parent, directly or through others). The wait is then ended as the clerk ends
// it: "Cancelar" pressed, or Esc.
class WaitWindowSeen
{
public:
    enum class End { Cancelar, Esc };

    WaitWindowSeen(const WaitingWriteWatch &watch, const QWidget &dialog, End end);

    bool shown() const { return m_shown; }
    bool modalOnTop() const { return m_modalOnTop; }
    bool overTheDialog() const { return m_overTheDialog; }
    QString text() const { return m_text; }

private:
    bool seeAndEnd(const QWidget &dialog, End end);

    bool m_shown = false;
    bool m_modalOnTop = false;
    bool m_overTheDialog = false;
    QString m_text;
    DuringTheWait m_duringTheWait;
};
