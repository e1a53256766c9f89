#include "HeldRowWait.h"

#include "KovalParamIni.h"
#include "RecordInUse.h"

#include <QDebug>

HeldRowWait::Shown *HeldRowWait::s_shown = nullptr;
HeldRowWait::Subject *HeldRowWait::s_subject = nullptr;
int HeldRowWait::s_noWaits = 0;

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

HeldRowWait::NoWait::NoWait()
{
    ++s_noWaits;
}

HeldRowWait::NoWait::~NoWait()
{
    --s_noWaits;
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

// Read at each wait, so that a changed setting holds from the next write on; a setting that
// cannot be read leaves the default.
int HeldRowWait::seconds() const
{
    if (s_noWaits > 0)
        return 0;
    try {
        bool number = false;
        const int seconds = KovalParamIni::read(QStringLiteral("TEMPO_ESPERA_REGISTRO"))
                                    .trimmed()
                                    .toInt(&number);
        return number && seconds > 0 ? seconds : defaultSeconds;
    } catch (const std::exception &error) {
        qWarning() << "Lock wait setting not read:" << error.what();
        return defaultSeconds;
    }
}

void HeldRowWait::waiting()
{
    if (!s_shown)
        return;
    if (s_shown->m_display.show)
        s_shown->m_display.show(waitingText());
    if (s_shown->m_display.keepWaiting)
        s_shown->m_display.keepWaiting();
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
