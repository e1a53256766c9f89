#pragma once

class MessageSink;

// Makes a sink the current one for the life of the scope and puts the previous one back after.
// The sink must outlive the scope.
class MessageSinkScope
{
public:
    explicit MessageSinkScope(MessageSink &sink);
    ~MessageSinkScope();

    MessageSinkScope(const MessageSinkScope &) = delete;
    MessageSinkScope &operator=(const MessageSinkScope &) = delete;

private:
    MessageSink *m_previous;
};
