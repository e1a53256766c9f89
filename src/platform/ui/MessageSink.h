#pragma once

#include "platform/ui/Message.h"

// Where messages for the user go. The program installs the dialog sink at start; tests install
// one that records and answers. Used from the GUI thread only.
class MessageSink
{
public:
    virtual ~MessageSink() = default;

    // Shows the message and returns the button pressed (Button::None when none was).
    virtual Message::Button show(const Message &message) = 0;

    // The sink in use: the one installed last, or one that only logs when none is installed.
    static MessageSink &current();

private:
    friend class MessageSinkScope;
    static MessageSink *s_installed;
};
