#pragma once

#include "platform/ui/MessageSink.h"
#include "platform/ui/MessageSinkScope.h"

// The message sink of a headless run whose command line asked for what the messages confirm:
// current for its lifetime, it prints each message and answers yes where yes is offered.
class ConfirmingMessageSink final : public MessageSink
{
public:
    ConfirmingMessageSink()
        : m_scope(*this)
    { }
    Message::Button show(const Message &message) override;

private:
    MessageSinkScope m_scope;
};
