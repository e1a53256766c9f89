#include "LoggingMessageSink.h"

#include "platform/text/LineBreaks.h"

#include <QDebug>

Message::Button LoggingMessageSink::show(const Message &message)
{
    qWarning().noquote() << message.shownCaption() << ":" << LineBreaks::onOneLine(message.text);
    return message.escapeButton();
}
