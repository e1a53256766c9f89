#include "ConfirmingMessageSink.h"

#include <cstdio>

Message::Button ConfirmingMessageSink::show(const Message &message)
{
    QString text = message.text;
    text.replace(u'\r', u' ');
    std::printf("%s\n", qPrintable(text.simplified()));
    return message.buttons.testFlag(Message::Button::Yes) ? Message::Button::Yes
                                                          : message.effectiveDefaultButton();
}
