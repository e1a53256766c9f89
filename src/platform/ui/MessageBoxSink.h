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
    // Runs the box and hands the screen back before the work its answer starts: the box is off
    // the screen, the window below repainted where it was, the cursor busy until the program
    // waits for the user again, and the keys back on the control that had them (or, when none
    // had, on the first control of the open screen).
    static int exec(QMessageBox &box);

private:
    static void handBack(QWidget &window, QWidget *focused);
};
