#pragma once

#include "platform/ui/Message.h"

// The calls everyone uses to show a message; each goes to the current MessageSink and returns
// the button pressed.
namespace Messages {

Message::Button show(const Message &message);

// The standard dialog of a type: the type's standard caption and icon.
Message::Button dialog(const QString &text, Message::Type type,
                       Message::Buttons buttons = Message::Button::Ok);

// A message box with a caption of its own.
Message::Button box(const QString &text, const QString &caption, Message::Type type,
                    Message::Buttons buttons = Message::Button::Ok,
                    Message::Button defaultButton = Message::Button::None);

// The simple message box: no icon, OK, captioned with the application title.
void showMessage(const QString &text);

} // namespace Messages
