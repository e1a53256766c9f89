#pragma once

#include "platform/ui/MessageSink.h"

#include <memory>

class QMessageBox;
class QWidget;

// Shows messages as modal message boxes owned by the active window. The program installs it
// at start.
class MessageBoxSink final : public MessageSink
{
public:
    Message::Button show(const Message &message) override;

    // The box that show() runs, ready to exec(); wide enough for its caption in a title bar.
    static std::unique_ptr<QMessageBox> build(const Message &message, QWidget *parent = nullptr);
    // Makes the box at least width pixels wide, however short its text.
    static void widen(QMessageBox &box, int width);
};
