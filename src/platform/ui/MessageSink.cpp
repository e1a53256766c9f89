#include "MessageSink.h"

#include "platform/ui/LoggingMessageSink.h"

MessageSink *MessageSink::s_installed = nullptr;

MessageSink &MessageSink::current()
{
    static LoggingMessageSink fallback;
    return s_installed ? *s_installed : fallback;
}
