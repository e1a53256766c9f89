#pragma once

#include "DuringTheWait.h"

#include <QString>

#include <functional>

class WaitingWriteWatch;

// What the wait form shows once the watch has seen the waiting write, read on the test's event
// loop while what a pressed button started waits on held rows; then, when given, the test's own
// step during that wait (a colleague committing, say). Empty while the form was not shown.
class WaitFormText
{
public:
    explicit WaitFormText(const WaitingWriteWatch &watch, std::function<void()> then = {});

    QString text() const { return m_text; }

private:
    QString m_text;
    DuringTheWait m_duringTheWait;
};
