#include "FieldChecks.h"

#include "platform/ui/Messages.h"

#include <QComboBox>
#include <QWidget>

FieldChecks::FieldChecks(QWidget &action, Tell tell)
    : QObject(&action)
    , m_action(action)
    , m_tell(tell)
{ }

FieldChecks &FieldChecks::add(QWidget &field, Refusal refusal, Then then)
{
    return addEach(
            field,
            [refusal = std::move(refusal)] {
                const std::optional<Message> message = refusal();
                return message ? QList<Message> {*message} : QList<Message>();
            },
            then);
}

FieldChecks &FieldChecks::addEach(QWidget &field, Refusals refusals, Then then)
{
    m_checks.append({&field, std::move(refusals), then});
    return *this;
}

bool FieldChecks::pass() const
{
    const Check *firstRefused = nullptr;
    for (const Check &check : m_checks) {
        if (!applies(*check.field))
            continue;
        const QList<Message> refusals = check.refusals();
        for (const Message &refusal : refusals)
            Messages::show(refusal);
        if (refusals.isEmpty() || firstRefused)
            continue;
        firstRefused = &check;
        if (m_tell == Tell::First)
            break;
    }
    if (!firstRefused)
        return true;
    giveFocus(*firstRefused->field, firstRefused->then);
    return false;
}

void FieldChecks::refuse(QWidget &field, const Message &refusal, Then then)
{
    Messages::show(refusal);
    giveFocus(field, then);
}

void FieldChecks::named(QWidget &field)
{
    if (!m_named)
        m_named = &field;
}

void FieldChecks::giveKeysToNamed()
{
    if (QWidget *field = m_named.data()) {
        m_named = nullptr;
        giveFocus(*field, Then::Focus);
    }
}

void FieldChecks::forgetNamed()
{
    m_named = nullptr;
}

void FieldChecks::giveFocus(QWidget &field, Then then)
{
    field.setFocus(Qt::OtherFocusReason);
    if (auto *list = qobject_cast<QComboBox *>(&field); list && then == Then::DropDown)
        list->showPopup();
}

QWidget &FieldChecks::action() const
{
    return m_action;
}

const QList<FieldChecks::Check> &FieldChecks::checks() const
{
    return m_checks;
}

bool FieldChecks::applies(const QWidget &field)
{
    return field.isVisibleTo(field.window()) && field.isEnabled();
}

Message fieldRefusal(const QString &text, Message::Type type)
{
    Message message;
    message.text = text;
    message.type = type;
    return message;
}
