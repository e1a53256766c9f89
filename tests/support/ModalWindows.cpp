#include "ModalWindows.h"

#include "WaitBound.h"
#include "googletest.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QList>
#include <QPointer>
#include <QTimer>

namespace ModalWindows {

namespace {

QString describe(const QWidget &window)
{
    return QStringLiteral("%1 \"%2\"")
            .arg(QString::fromLatin1(window.metaObject()->className()), window.windowTitle());
}

// One whenOpened: a poll of the active modal window until it matches or the bound passes.
class PendingWait : public QObject
{
public:
    PendingWait(QString what, std::function<bool(QWidget &)> matches,
                std::function<void(QWidget &)> action)
        : m_what(std::move(what))
        , m_matches(std::move(matches))
        , m_action(std::move(action))
        , m_deadline(WaitBound::milliseconds)
    {
        s_pending.append(this);
        connect(&m_poll, &QTimer::timeout, this, &PendingWait::look);
        m_poll.start(10);
    }

    ~PendingWait() override { s_pending.removeOne(this); }

    // The waits of the test that found no window before it ended: each fails the test.
    static void failTheUnfinished()
    {
        const QList<PendingWait *> unfinished = s_pending;
        for (PendingWait *wait : unfinished) {
            ADD_FAILURE() << "The test ended while it still waited for "
                          << wait->m_what.toStdString();
            delete wait;
        }
    }

private:
    void look()
    {
        QWidget *window = QApplication::activeModalWidget();
        if (window && m_matches(*window)) {
            m_poll.stop();
            // The action may open a modal window of its own and wait in it: this wait is over
            // before that, so that the end of the test does not count it as unfinished.
            s_pending.removeOne(this);
            deleteLater();
            m_action(*window);
        } else if (m_deadline.hasExpired()) {
            m_poll.stop();
            s_pending.removeOne(this);
            deleteLater();
            const QStringList closed = closeAll();
            ADD_FAILURE() << "Waited " << WaitBound::milliseconds / 1000 << " s for "
                          << m_what.toStdString() << ", which never opened; closed: "
                          << (closed.isEmpty() ? QStringLiteral("nothing") : closed.join(u", "))
                                     .toStdString();
        }
    }

    static inline QList<PendingWait *> s_pending;

    QString m_what;
    std::function<bool(QWidget &)> m_matches;
    std::function<void(QWidget &)> m_action;
    QDeadlineTimer m_deadline;
    QTimer m_poll;
};

// Watches the active modal window while a test runs: one that stays the active one for three
// bounds is stuck with nobody to close it.
class StuckWindowWatch : public QObject
{
public:
    StuckWindowWatch() { connect(&m_tick, &QTimer::timeout, this, &StuckWindowWatch::look); }

    void start()
    {
        m_window = nullptr;
        m_tick.start(1000);
    }
    void stop() { m_tick.stop(); }

private:
    void look()
    {
        QWidget *window = QApplication::activeModalWidget();
        if (window != m_window) {
            m_window = window;
            m_since.start();
            return;
        }
        if (!window || m_since.elapsed() < 3 * WaitBound::milliseconds)
            return;
        ADD_FAILURE() << "The modal window " << describe(*window).toStdString() << " stayed open "
                      << m_since.elapsed() / 1000 << " s with nobody to close it; closed";
        closeAll();
    }

    QTimer m_tick;
    QPointer<QWidget> m_window;
    QElapsedTimer m_since;
};

class Guard : public testing::EmptyTestEventListener
{
public:
    void OnTestStart(const testing::TestInfo &) override { m_watch.start(); }

    void OnTestEnd(const testing::TestInfo &) override
    {
        m_watch.stop();
        PendingWait::failTheUnfinished();
        const QStringList closed = closeAll();
        if (!closed.isEmpty())
            ADD_FAILURE() << "The test left open: " << closed.join(u", ").toStdString();
    }

private:
    StuckWindowWatch m_watch;
};

} // namespace

void whenOpened(const QString &what, std::function<bool(QWidget &)> matches,
                std::function<void(QWidget &)> action)
{
    new PendingWait(what, std::move(matches), std::move(action));
}

void whenShown(const QString &what, std::function<void(QDialog &)> action)
{
    whenOpened<QDialog>(what, [what, action = std::move(action)](QDialog &dialog) {
        action(dialog);
        if (dialog.isVisible()) {
            ADD_FAILURE() << "Nothing closed " << what.toStdString();
            dialog.done(QDialog::Rejected);
        }
    });
}

QStringList closeAll()
{
    QStringList closed;
    // A window that refuses to close is left after a few tries, not looped on.
    for (int tries = 0; tries < 20; ++tries) {
        QWidget *window = QApplication::activeModalWidget();
        if (!window)
            break;
        closed.append(describe(*window));
        if (auto *dialog = qobject_cast<QDialog *>(window))
            dialog->done(QDialog::Rejected);
        else
            window->close();
        if (window == QApplication::activeModalWidget())
            window->hide();
    }
    return closed;
}

void installGuard()
{
    testing::UnitTest::GetInstance()->listeners().Append(new Guard);
}

} // namespace ModalWindows
