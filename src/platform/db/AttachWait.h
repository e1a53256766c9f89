#pragma once

#include <QString>

#include <functional>

// What shows an attach to a database server while it waits for the server's answer, and lets
// the user give it up. Only attaches made on the application's thread of a program with windows
// are shown (a window can show them there); the innermost display alive is the one used.
class AttachWait
{
public:
    virtual ~AttachWait() = default;

    // The attach of database (as the connection names it, "host/port:path") began; giveUp ends
    // it at once, the attach then failing with AttachGivenUp.
    virtual void attaching(const QString &database, std::function<void()> giveUp) = 0;
    // The attach ended, well or not.
    virtual void attachOver() = 0;

    // The display of the attaches made while it lives.
    class Shown
    {
    public:
        explicit Shown(AttachWait &wait);
        ~Shown();
        Shown(const Shown &) = delete;
        Shown &operator=(const Shown &) = delete;

        // The innermost display, null when none lives or the caller is not the application's
        // thread of a program with windows.
        static AttachWait *current();

    private:
        AttachWait &m_wait;
        Shown *m_outer;
    };
};
