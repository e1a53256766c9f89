#include "MessageSinkScope.h"

#include "platform/ui/MessageSink.h"

MessageSinkScope::MessageSinkScope(MessageSink &sink)
    : m_previous(MessageSink::s_installed)
{
    MessageSink::s_installed = &sink;
}

MessageSinkScope::~MessageSinkScope()
{
    MessageSink::s_installed = m_previous;
}
