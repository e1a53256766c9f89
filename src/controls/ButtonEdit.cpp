#include "controls/ButtonEdit.h"

#include "controls/EditButton.h"
#include "controls/PopupPlacement.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionFrame>

namespace {

// QLineEdit keeps this many pixels between its contents rectangle and the text.
constexpr int lineEditMargin = 2;

bool isWindowSwitch(Qt::FocusReason reason)
{
    return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
}

} // namespace

ButtonEdit::ButtonEdit(const QString &defaultGlyph, QWidget *parent)
    : QLineEdit(parent)
    , m_defaultGlyph(defaultGlyph)
    , m_winBack(new QWidget(this))
    , m_button(new EditButton(m_winBack))
{
    connect(m_button, &QToolButton::clicked, this, &ButtonEdit::buttonClicked);
    setGlyph(QPixmap());
    resizeButton();
}

void ButtonEdit::setShowButton(bool show)
{
    m_showButton = show;
    resizeButton();
    setEditRect();
    update();
}

bool ButtonEdit::enabledBtn() const
{
    return m_button->isEnabled();
}

void ButtonEdit::setEnabledBtn(bool enabled)
{
    m_button->setEnabled(enabled);
}

void ButtonEdit::setGlyph(const QPixmap &glyph)
{
    m_glyph = glyph.isNull() ? QPixmap(m_defaultGlyph) : glyph;
    m_button->setGlyph(m_glyph);
}

QString ButtonEdit::hintBtn() const
{
    return m_button->toolTip();
}

void ButtonEdit::setHintBtn(const QString &hint)
{
    m_button->setToolTip(hint);
}

void ButtonEdit::buttonClicked()
{
    if (isSignalConnected(QMetaMethod::fromSignal(&ButtonEdit::btnClick)))
        emit btnClick();
    else
        showPopup();
}

bool ButtonEdit::handleCommonKey(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        event->ignore(); // travels up to the window: default and cancel buttons
        return true;
    default:
        break;
    }
    if (event->matches(QKeySequence::Cut)) {
        copy();
        return true;
    }
    const QString text = event->text();
    const bool withCommandKey = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier);
    if (!withCommandKey && text.compare(QLatin1String("c"), Qt::CaseInsensitive) == 0
        && enabledBtn()) {
        buttonClicked();
        return true;
    }
    return false;
}

QPoint ButtonEdit::popupPosition(QSize popupSize, QSize room) const
{
    const QRect desktop = screen() ? screen()->geometry() : QRect(0, 0, 1024, 768);
    return PopupPlacement::position(mapToGlobal(QPoint(0, 0)), size(), popupSize, desktop, room);
}

void ButtonEdit::focusInEvent(QFocusEvent *event)
{
    if (m_entered) {
        QLineEdit::focusInEvent(event);
        return;
    }
    m_entered = true;
    m_selectOnClick = event->reason() == Qt::MouseFocusReason;
    enterEdit(event);
}

void ButtonEdit::focusOutEvent(QFocusEvent *event)
{
    if (isWindowSwitch(event->reason()) || !m_entered) {
        QLineEdit::focusOutEvent(event);
        return;
    }
    exitEdit(event);
}

void ButtonEdit::acceptExit(QFocusEvent *event)
{
    m_entered = false;
    update();
    QLineEdit::focusOutEvent(event);
}

void ButtonEdit::refuseExit()
{
    selectAll();
    setFocus(Qt::OtherFocusReason);
}

void ButtonEdit::mousePressEvent(QMouseEvent *event)
{
    QLineEdit::mousePressEvent(event);
    if (m_selectOnClick)
        selectAll();
    m_selectOnClick = false;
}

// The middle button pastes the selection where the system has one, through the edit's filter.
void ButtonEdit::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection()) {
        pasteText(QClipboard::Selection);
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void ButtonEdit::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu *menu = createStandardContextMenu();
    for (QAction *action : menu->actions()) {
        if (action->objectName() == QLatin1String("edit-paste")) {
            action->disconnect();
            connect(action, &QAction::triggered, this,
                    [this] { pasteText(QClipboard::Clipboard); });
        } else if (action->objectName() == QLatin1String("edit-cut")) {
            action->disconnect();
            connect(action, &QAction::triggered, this, &QLineEdit::copy);
        }
    }
    menu->exec(event->globalPos());
    delete menu;
}

void ButtonEdit::resizeEvent(QResizeEvent *event)
{
    QLineEdit::resizeEvent(event);
    resizeButton();
    setEditRect();
}

QRect ButtonEdit::clientRect() const
{
    QStyleOptionFrame option;
    initStyleOption(&option);
    const int frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, this);
    return rect().adjusted(frame, frame, -frame, -frame);
}

int ButtonEdit::buttonAreaWidth() const
{
    return m_showButton ? m_winBack->width() : 0;
}

int ButtonEdit::textAreaWidth() const
{
    QStyleOptionFrame option;
    initStyleOption(&option);
    const QRect contents = style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
    return contents.marginsRemoved(textMargins()).width() - 2 * lineEditMargin;
}

void ButtonEdit::resizeButton()
{
    if (!m_showButton) {
        m_winBack->setGeometry(0, 0, 0, 0);
        m_button->setGeometry(0, 0, 0, 0);
        return;
    }
    const QRect client = clientRect();
    const int height = client.height();
    m_winBack->setGeometry(client.right() - height, client.top(), height + 1, height);
    m_button->setGeometry(1, 0, height, height);
}

void ButtonEdit::setEditRect()
{
    setTextMargins(0, 0, buttonAreaWidth(), 0);
}

void ButtonEdit::paintEvent(QPaintEvent *event)
{
    if (hasFocus()) {
        QLineEdit::paintEvent(event);
        return;
    }
    QPainter painter(this);
    QStyleOptionFrame option;
    initStyleOption(&option);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &option, &painter, this);
    QRect textRect = style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
    textRect = textRect.marginsRemoved(textMargins())
                       .adjusted(lineEditMargin, 0, -lineEditMargin, 0);
    const QPalette::ColorGroup group = isEnabled() ? QPalette::Active : QPalette::Disabled;
    painter.setPen(palette().color(group, QPalette::Text));
    painter.setClipRect(textRect);
    const Qt::Alignment horizontal = alignment() & Qt::AlignHorizontal_Mask;
    painter.drawText(textRect, int(horizontal | Qt::AlignVCenter), unfocusedText());
}
