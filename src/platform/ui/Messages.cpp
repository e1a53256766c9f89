#include "Messages.h"

#include "platform/ui/MessageSink.h"
#include "platform/ui/PlainMessage.h"

#include <QCoreApplication>

namespace Messages {

Message::Button show(const Message &message)
{
    return MessageSink::current().show(message);
}

Message::Button dialog(const QString &text, Message::Type type, Message::Buttons buttons)
{
    Message message;
    message.text = text;
    message.type = type;
    message.buttons = buttons;
    return show(message);
}

Message::Button box(const QString &text, const QString &caption, Message::Type type,
                    Message::Buttons buttons, Message::Button defaultButton)
{
    Message message;
    message.text = text;
    message.caption = caption;
    message.type = type;
    message.buttons = buttons;
    message.defaultButton = defaultButton;
    return show(message);
}

void showMessage(const QString &text)
{
    show(plainMessage(text));
}

} // namespace Messages

Message plainMessage(const QString &text)
{
    Message message;
    message.text = text;
    message.caption = QCoreApplication::applicationName();
    message.type = Message::Type::Plain;
    return message;
}
