#include "FieldChecks.h"

#include "platform/ui/Messages.h"

#include <QComboBox>
#include <QWidget>

FieldChecks::FieldChecks(QWidget &action)
    : QObject(&action)
    , m_action(action)
{ }

FieldChecks &FieldChecks::add(QWidget &field, Refusal refusal, Then then)
{
    m_checks.append({&field, std::move(refusal), then});
    return *this;
}

bool FieldChecks::pass() const
{
    for (const Check &check : m_checks) {
        if (!applies(*check.field))
            continue;
        if (const std::optional<Message> refusal = check.refusal()) {
            Messages::show(*refusal);
            giveFocus(check);
            return false;
        }
    }
    return true;
}

void FieldChecks::giveFocus(const Check &check)
{
    check.field->setFocus(Qt::OtherFocusReason);
    if (auto *list = qobject_cast<QComboBox *>(check.field); list && check.then == Then::DropDown)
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
