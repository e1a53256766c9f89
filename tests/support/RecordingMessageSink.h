#pragma once

#include "platform/ui/MessageSink.h"
#include "platform/ui/MessageSinkScope.h"

#include <QList>
#include <QQueue>
#include <QStringList>

// A message sink for tests: current for its lifetime, it records every message and answers
// from the prepared answers in order, then with the message's default button. An answer that
// the message does not offer, or one left unused at the end, fails the test.
class RecordingMessageSink final : public MessageSink
{
public:
    RecordingMessageSink();
    ~RecordingMessageSink() override;

    void prepareAnswer(Message::Button answer);
    const QList<Message> &messages() const { return m_messages; }
    // The texts of the messages shown, in order.
    QStringList texts() const;
    Message::Button show(const Message &message) override;

private:
    QList<Message> m_messages;
    QQueue<Message::Button> m_answers;
    MessageSinkScope m_scope;
};
