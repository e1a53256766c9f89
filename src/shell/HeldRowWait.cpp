#include "HeldRowWait.h"

#include "LockWaitSeconds.h"
#include "RecordInUse.h"

HeldRowWait::Shown *HeldRowWait::s_shown = nullptr;
HeldRowWait::Subject *HeldRowWait::s_subject = nullptr;

HeldRowWait::Shown::Shown(Display display)
    : m_display(std::move(display))
    , m_outer(s_shown)
{
    s_shown = this;
}

HeldRowWait::Shown::~Shown()
{
    s_shown = m_outer;
}

HeldRowWait::Subject::Subject(QString record)
    : Subject([record = std::move(record)] { return record; })
{ }

HeldRowWait::Subject::Subject(std::function<QString()> record)
    : m_record(std::move(record))
    , m_outer(s_subject)
{
    s_subject = this;
}

HeldRowWait::Subject::~Subject()
{
    s_subject = m_outer;
}

QString HeldRowWait::record()
{
    return s_subject ? s_subject->m_record() : QString();
}

QString HeldRowWait::waitingText()
{
    const QString held = record().isEmpty() ? QStringLiteral("de um registro")
                                            : QStringLiteral("do registro (%1)").arg(record());
    return QStringLiteral("Aguardando a liberação %1, em uso por outro usuário...").arg(held);
}

int HeldRowWait::seconds() const
{
    return LockWaitSeconds::read();
}

void HeldRowWait::waiting(const DatabaseError &error)
{
    if (!s_shown)
        return;
    const Display &display = s_shown->m_display;
    if (display.show)
        display.show(waitingText());
    if (display.keepWaiting)
        display.keepWaiting();
    if (display.cancelled && display.cancelled())
        giveUp(error);
}

void HeldRowWait::waitOver()
{
    if (s_shown && s_shown->m_display.show)
        s_shown->m_display.show(QString());
}

void HeldRowWait::giveUp(const DatabaseError &error)
{
    throw RecordInUse::error(error, record());
}
