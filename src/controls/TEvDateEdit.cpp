#include "controls/TEvDateEdit.h"

#include "controls/TFrmDateEdCal.h"
#include "platform/text/FormatSettings.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMetaMethod>

#include <algorithm>

namespace {

// The calendar's client size: the room it needs right of and below the edit.
const QSize calendarRoom(179, 131);

} // namespace

TEvDateEdit::TEvDateEdit(QWidget *parent)
    : ButtonEdit(QStringLiteral(":/controls/DATEED_CALEN.xpm"), parent)
{
    m_rules.separator = FormatSettings::brazilian().dateSeparator;
    setAcceptDrops(false); // dropped text would bypass the key filter
    connect(this, &QLineEdit::textChanged, this, &TEvDateEdit::onTextChanged);
}

void TEvDateEdit::onTextChanged()
{
    if (!m_showingDate)
        m_date = m_rules.textToDate(m_rules.normalizeDateText(text()));
    if (!m_settingMask)
        emit changed();
}

void TEvDateEdit::setBaseChar(QChar baseChar)
{
    if (baseChar.isNull() || baseChar == m_rules.baseChar)
        return;
    m_rules.baseChar = baseChar;
    applyMask();
    showDate();
}

void TEvDateEdit::setCentury(bool century)
{
    m_rules.century = century;
    applyMask();
    showDate();
}

QString TEvDateEdit::dateText() const
{
    return m_rules.dateToText(m_date);
}

void TEvDateEdit::setDateText(const QString &text)
{
    m_date = m_rules.textToDate(m_rules.normalizeDateText(text));
    showDate();
}

void TEvDateEdit::setDateValue(const QDate &date)
{
    m_date = date;
    showDate();
}

void TEvDateEdit::showDate()
{
    m_showingDate = true;
    if (m_date.isNull()) {
        setInputMask(QString());
        setText(QString());
    } else {
        setText(m_rules.dateToText(m_date));
    }
    m_showingDate = false;
    if (hasFocus())
        selectAll();
}

void TEvDateEdit::applyMask()
{
    const QDate date = m_rules.textToDate(m_rules.normalizeDateText(text()));
    clear();
    setInputMask(m_rules.maskText());
    setText(date.isNull() ? QString() : m_rules.dateToText(date));
}

QString TEvDateEdit::unfocusedText() const
{
    return m_date.isNull() ? QString() : text();
}

void TEvDateEdit::showCalendar()
{
    TFrmDateEdCal *calendar = TFrmDateEdCal::instance();
    calendar->move(popupPosition(calendar->size(), calendarRoom));
    calendar->open(this);
}

void TEvDateEdit::keyPressEvent(QKeyEvent *event)
{
    if (handleCommonKey(event))
        return;
    if (event->matches(QKeySequence::Paste)) {
        pasteText(QClipboard::Clipboard);
        return;
    }
    const bool commandKey
            = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (!commandKey && isRefusedCharacter(event->text()))
        return; // a masked edit would first delete the selection
    if (event->text() == QLatin1String(".")) {
        const QChar separator = m_rules.separator;
        QKeyEvent asSeparator(event->type(), separator.unicode(), event->modifiers(), separator);
        QLineEdit::keyPressEvent(&asSeparator);
        return;
    }
    QLineEdit::keyPressEvent(event);
}

// A click into an edit without a digit yet puts the caret on the day, wherever it lands, so
// that typed digits fill day, month and year in order.
void TEvDateEdit::mousePressEvent(QMouseEvent *event)
{
    ButtonEdit::mousePressEvent(event);
    if (!hasTypedDigits() && !hasSelectedText())
        setCursorPosition(0);
}

bool TEvDateEdit::hasTypedDigits() const
{
    const QString typed = text();
    return std::any_of(typed.cbegin(), typed.cend(), [](QChar c) { return c.isDigit(); });
}

bool TEvDateEdit::isRefusedCharacter(const QString &typed) const
{
    if (typed.size() != 1 || !typed.at(0).isPrint())
        return false;
    return !m_rules.isTypable(typed.at(0));
}

// A pasted text goes in as if typed, or not at all: one character that typing refuses (a
// letter, a blank inside the date) leaves the field as it was, so that the completion on leaving
// never turns a pasted text into a date it does not name.
void TEvDateEdit::pasteText(QClipboard::Mode mode)
{
    if (isReadOnly())
        return;
    const QString clipboardText = QGuiApplication::clipboard()->text(mode);
    if (clipboardText.isEmpty())
        return;
    const std::optional<QString> typed = m_rules.pastedText(clipboardText);
    if (!typed) {
        QApplication::beep();
        return;
    }
    insert(*typed);
}

void TEvDateEdit::enterEdit(QFocusEvent *event)
{
    m_settingMask = true;
    applyMask();
    QLineEdit::focusInEvent(event);
    selectAll();
    update();
    m_settingMask = false;
}

void TEvDateEdit::exitEdit(QFocusEvent *event)
{
    if (!takeTypedDate()) {
        refuseDate();
        return;
    }
    acceptExit(event);
}

bool TEvDateEdit::takeTypedDate()
{
    const QString typed = m_rules.normalizeDateText(text());
    const bool isEmpty = DateTextRules::isEmptyDateText(typed);
    if (!isEmpty && !m_rules.isValidDateText(typed) && !m_assumeDefault)
        return false;
    if (!isEmpty)
        setText(m_rules.completeDateText(typed));
    m_date = m_rules.textToDate(text());
    return true;
}

void TEvDateEdit::refuseDate()
{
    if (isSignalConnected(QMetaMethod::fromSignal(&TEvDateEdit::dateError)))
        emit dateError();
    else
        QApplication::beep();
    refuseExit();
}
