#include "LoggingMessageSink.h"

#include <QDebug>

Message::Button LoggingMessageSink::show(const Message &message)
{
    qWarning().noquote() << message.shownCaption() << ":" << message.text;
    return message.escapeButton();
}
