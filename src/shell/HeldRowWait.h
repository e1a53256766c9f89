#pragma once

#include "platform/db/LockWait.h"

#include <QString>

#include <functional>

// How the program's writes wait for a record another user holds open: a bounded time (see
// LockWaitSeconds), while the screen in charge shows what is awaited and may stop the wait; then,
// or at once when the user ends the wait, the error translator's locked-record text, naming the
// record. Set on every connection of the main data module, so no write of the
// program waits otherwise.
//
//     const HeldRowWait::Subject subject(QStringLiteral("licitação %1").arg(key));
//     update.execute();    // waits, shown by the innermost HeldRowWait::Shown
class HeldRowWait final : public LockWait
{
public:
    // What shows a wait: show() receives the text while the write waits and an empty text once
    // it is over; keepWaiting() lets the screen repaint and take a "Cancelar", and throws to
    // end the wait; cancelled(), when given, tells that the user ended the wait, which then ends
    // as at its bound.
    struct Display
    {
        std::function<void(const QString &text)> show;
        std::function<void()> keepWaiting;
        std::function<bool()> cancelled = {};
    };

    // The display of the writes made while it lives (the innermost one wins).
    class Shown
    {
    public:
        explicit Shown(Display display);
        ~Shown();
        Shown(const Shown &) = delete;
        Shown &operator=(const Shown &) = delete;

    private:
        friend class HeldRowWait;
        Display m_display;
        Shown *m_outer;
    };

    // The record the writes made while it lives are about ("entidade 1", "licitação 12"), named
    // in the wait and its end (the innermost one wins). A record given as a function is asked
    // when a write waits: the row a dataset is storing at that moment, for instance.
    class Subject
    {
    public:
        explicit Subject(QString record);
        explicit Subject(std::function<QString()> record);
        ~Subject();
        Subject(const Subject &) = delete;
        Subject &operator=(const Subject &) = delete;

    private:
        friend class HeldRowWait;
        std::function<QString()> m_record;
        Subject *m_outer;
    };

    // The text a display shows while a write waits.
    static QString waitingText();

    int seconds() const override;
    void waiting(const DatabaseError &error) override;
    void waitOver() override;
    [[noreturn]] void giveUp(const DatabaseError &error) override;

private:
    static QString record();

    static Shown *s_shown;
    static Subject *s_subject;
};
