#include "MessageBoxSink.h"

#include "platform/text/LineBreaks.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

namespace {

QMessageBox::Icon iconFor(Message::Type type)
{
    switch (type) {
    case Message::Type::Warning:
        return QMessageBox::Warning;
    case Message::Type::Error:
        return QMessageBox::Critical;
    case Message::Type::Information:
        return QMessageBox::Information;
    case Message::Type::Confirmation:
        return QMessageBox::Question;
    case Message::Type::Plain:
        break;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButton standardButton(Message::Button button)
{
    switch (button) {
    case Message::Button::Ok:
        return QMessageBox::Ok;
    case Message::Button::Yes:
        return QMessageBox::Yes;
    case Message::Button::No:
        return QMessageBox::No;
    case Message::Button::Abort:
        return QMessageBox::Abort;
    case Message::Button::Retry:
        return QMessageBox::Retry;
    case Message::Button::Ignore:
        return QMessageBox::Ignore;
    case Message::Button::Cancel:
        return QMessageBox::Cancel;
    case Message::Button::None:
        break;
    }
    return QMessageBox::NoButton;
}

Message::Button messageButton(QMessageBox::StandardButton button)
{
    for (Message::Button candidate : Message::buttonList(~Message::Buttons()))
        if (standardButton(candidate) == button)
            return candidate;
    return Message::Button::None;
}

void addButtons(QMessageBox &box, const Message &message)
{
    for (Message::Button button : Message::buttonList(message.buttons)) {
        QPushButton *pushButton = box.addButton(standardButton(button));
        if (message.buttonTexts.contains(button))
            pushButton->setText(message.buttonTexts.value(button));
    }
    box.setDefaultButton(standardButton(message.effectiveDefaultButton()));
}

// The room a caption takes in a window's title bar: the text in a bold, larger face than the
// dialogs' own, and the window's icon and buttons beside it.
int captionRoom(const QString &caption)
{
    QFont titleFont = QApplication::font();
    titleFont.setBold(true);
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.5);
    constexpr int iconAndButtons = 140;
    return QFontMetrics(titleFont).horizontalAdvance(caption) + iconAndButtons;
}

bool takesKeys(const QWidget &widget)
{
    return widget.isVisible() && widget.isEnabled() && (widget.focusPolicy() & Qt::TabFocus);
}

// The screen open in the window: the current one of its document area, else none.
QWidget *openScreen(QWidget &window)
{
    const auto *area = window.findChild<QMdiArea *>();
    const QMdiSubWindow *current = area ? area->currentSubWindow() : nullptr;
    return current ? current->widget() : nullptr;
}

QWidget *firstControl(QWidget &screen)
{
    for (QWidget *widget = screen.nextInFocusChain(); widget != &screen;
         widget = widget->nextInFocusChain()) {
        if (screen.isAncestorOf(widget) && takesKeys(*widget))
            return widget;
    }
    return nullptr;
}

} // namespace

Message::Button MessageBoxSink::show(const Message &message)
{
    const std::unique_ptr<QMessageBox> box = build(message, QApplication::activeWindow());
    exec(*box);
    return messageButton(box->standardButton(box->clickedButton()));
}

int MessageBoxSink::exec(QMessageBox &box)
{
    const QPointer<QWidget> focused = QApplication::focusWidget();
    const int answer = box.exec();
    box.hide();
    if (QWidget *parent = box.parentWidget())
        handBack(*parent->window(), focused.data());
    // The busy cursor ends once the work is over, or when the work asks the user again.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QTimer::singleShot(0, qApp, [] { QApplication::restoreOverrideCursor(); });
    return answer;
}

// The exits of the screen's controls do not run: the keys come back from another window.
void MessageBoxSink::handBack(QWidget &window, QWidget *focused)
{
    window.activateWindow();
    window.repaint();
    if (focused && focused->window() == &window && focused->isVisible() && focused->isEnabled()) {
        focused->setFocus(Qt::ActiveWindowFocusReason);
        return;
    }
    QWidget *screen = openScreen(window);
    QWidget *control = screen ? firstControl(*screen) : nullptr;
    if (control)
        control->setFocus(Qt::ActiveWindowFocusReason);
}

std::unique_ptr<QMessageBox> MessageBoxSink::build(const Message &message, QWidget *parent)
{
    auto box = std::make_unique<QMessageBox>(parent);
    box->setWindowTitle(message.shownCaption());
    box->setIcon(iconFor(message.type));
    box->setTextFormat(Qt::PlainText);
    box->setText(LineBreaks::asLineFeeds(message.text));
    addButtons(*box, message);
    widen(*box, captionRoom(box->windowTitle()));
    return box;
}

// The box sizes itself to its contents: an empty row of the width below them widens it.
void MessageBoxSink::widen(QMessageBox &box, int width)
{
    if (auto *grid = qobject_cast<QGridLayout *>(box.layout()))
        grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Minimum),
                      grid->rowCount(), 0, 1, grid->columnCount());
}
