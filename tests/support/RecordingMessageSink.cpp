/*
 * Records each message shown while the sink is current and answers from a queue of prepared
 * answers, falling back on the message's default button once the queue is empty; the destructor
 * checks that the queue was used up.
 */
#include "RecordingMessageSink.h"

#include <gtest/gtest.h>

RecordingMessageSink::RecordingMessageSink()
    : m_scope(*this)
{ }

RecordingMessageSink::~RecordingMessageSink()
{
    if (!m_answers.isEmpty())
        ADD_FAILURE() << m_answers.size() << " prepared answer(s) not used";
}

void RecordingMessageSink::prepareAnswer(Message::Button answer)
{
    m_answers.enqueue(answer);
}

Message::Button RecordingMessageSink::show(const Message &message)
{
    m_messages.append(message);
    if (m_answers.isEmpty())
        return message.effectiveDefaultButton();
    const Message::Button answer = m_answers.dequeue();
    // An answer that the message does not offer is still returned after the failure is noted.
    if (!message.buttons.testFlag(answer))
        ADD_FAILURE() << "prepared answer not offered by \"" << message.text.toStdString() << '"';
    return answer;
}

QStringList RecordingMessageSink::texts() const
{
    QStringList texts;
    for (const Message &message : m_messages)
        texts.append(message.text);
    return texts;
}
