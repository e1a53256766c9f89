#include "controls/TEvFocusColor.h"

#include "controls/PlatformColor.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>
#include <QTreeView>

namespace {

// One highlighted widget for the whole application, whichever instance painted it.
struct Highlighted
{
    QPointer<QWidget> control;
    QPalette savedPalette;
    QFont savedFont;
};

Highlighted &highlighted()
{
    static Highlighted state;
    return state;
}

TEvFocusColor *activeInstance = nullptr;

// The palette and font keep their own resolve masks, so giving them back also restores which
// roles the widget inherited.
void restoreHighlighted()
{
    Highlighted &state = highlighted();
    if (!state.control)
        return;
    state.control->setPalette(state.savedPalette);
    state.control->setFont(state.savedFont);
    state.control->update();
    state.control = nullptr;
}

} // namespace

TEvFocusColor::TEvFocusColor(QObject *owner)
    : QObject(owner)
    , m_color(PlatformColor::toQColor(PlatformColor::clInfoBk))
{
    const auto *ownerWidget = qobject_cast<const QWidget *>(owner);
    m_font = ownerWidget ? ownerWidget->font() : QApplication::font();
    activeInstance = this;
    connect(qApp, &QApplication::focusChanged, this, [this] {
        if (activeInstance == this)
            activeControlChange();
    });
}

TEvFocusColor::~TEvFocusColor()
{
    if (activeInstance == this)
        activeInstance = nullptr;
}

QWidget *TEvFocusColor::highlightedControl()
{
    return highlighted().control;
}

void TEvFocusColor::setChangeColor(bool change)
{
    if (change == m_changeColor)
        return;
    m_changeColor = change;
    activeControlChange();
}

void TEvFocusColor::setChangeFont(bool change)
{
    if (change == m_changeFont)
        return;
    m_changeFont = change;
    activeControlChange();
}

void TEvFocusColor::setColor(const QColor &color)
{
    if (color == m_color)
        return;
    m_color = color;
    activeControlChange();
}

void TEvFocusColor::setFont(const QFont &font)
{
    m_font = font;
    activeControlChange();
}

void TEvFocusColor::setSpecialControls(const QStringList &classNames)
{
    m_specialControls = classNames;
    activeControlChange();
}

void TEvFocusColor::activeControlChange()
{
    restoreHighlighted();
    QWidget *control = QApplication::focusWidget();
    if (!control || !isTarget(control) || (!m_changeColor && !m_changeFont))
        return;
    if (wantsChange(control))
        highlight(control);
}

bool TEvFocusColor::isTarget(const QWidget *control) const
{
    if (const auto *textEdit = qobject_cast<const QTextEdit *>(control))
        return m_controls.testFlag(textEdit->acceptRichText() ? fcRichEdit : fcMemo);
    if (qobject_cast<const QPlainTextEdit *>(control))
        return m_controls.testFlag(fcMemo);
    if (qobject_cast<const QLineEdit *>(control))
        return m_controls.testFlag(fcEdit);
    if (qobject_cast<const QComboBox *>(control))
        return m_controls.testFlag(fcComboBox);
    if (const auto *listView = qobject_cast<const QListView *>(control))
        return m_controls.testFlag(listView->viewMode() == QListView::IconMode ? fcListView
                                                                               : fcListBox);
    if (qobject_cast<const QTreeView *>(control))
        return m_controls.testFlag(fcTreeView);
    return m_specialControls.contains(QLatin1String(control->metaObject()->className()));
}

bool TEvFocusColor::wantsChange(QWidget *control) const
{
    bool change = !(m_skipTag != 0 && control->property("Tag").toInt() == m_skipTag);
    if (change && m_onChangeControl)
        m_onChangeControl(control, change);
    return change;
}

void TEvFocusColor::highlight(QWidget *control)
{
    Highlighted &state = highlighted();
    state.control = control;
    state.savedPalette = control->palette();
    state.savedFont = control->font();
    if (m_changeColor) {
        QPalette palette = control->palette();
        palette.setColor(QPalette::Base, m_color);
        if (qobject_cast<QComboBox *>(control))
            palette.setColor(QPalette::Button, m_color);
        control->setPalette(palette);
    }
    if (m_changeFont)
        control->setFont(m_font);
    control->update();
}
