/*
 * Prints each message on one line and answers Yes when Yes is offered, otherwise the message's
 * effective default button.
 */
#include "ConfirmingMessageSink.h"

#include "platform/text/LineBreaks.h"

#include <cstdio>

Message::Button ConfirmingMessageSink::show(const Message &message)
{
    std::printf("%s\n", qPrintable(LineBreaks::onOneLine(message.text)));
    return message.buttons.testFlag(Message::Button::Yes) ? Message::Button::Yes
                                                          : message.effectiveDefaultButton();
}
