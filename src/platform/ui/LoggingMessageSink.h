#pragma once

#include "platform/ui/MessageSink.h"

// The sink in use while no other is installed (a run without windows): writes the message to
// the log and answers as if the user had closed the box, so nothing is confirmed unseen.
class LoggingMessageSink final : public MessageSink
{
public:
    Message::Button show(const Message &message) override;
};
