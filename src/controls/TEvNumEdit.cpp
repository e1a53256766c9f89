#include "controls/TEvNumEdit.h"

#include "controls/NumberText.h"
#include "controls/TFrmNumEdCalc.h"
#include "platform/text/FloatFormat.h"
#include "platform/text/FormatSettings.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMetaMethod>

namespace {

// Control characters of the keys the filter lets through besides digits and signs.
const QChar ctrlC(3);
const QChar backspaceKey(8);
const QChar ctrlV(22);
// The room the calculator needs right of and below the edit.
const QSize calculatorRoom(135, 205);

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool isClipboardKey(QChar c)
{
    return c == ctrlC || c == ctrlV;
}

// The character a key stands for in the filter; a null character for keys that only move the
// caret or edit without a character (arrows, Home, Delete, ...).
QChar keyCharacter(const QKeyEvent *event)
{
    if (event->matches(QKeySequence::Copy))
        return ctrlC;
    if (event->matches(QKeySequence::Paste))
        return ctrlV;
    if (event->key() == Qt::Key_Backspace)
        return backspaceKey;
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return {};
    const QString text = event->text();
    return text.size() == 1 && text.at(0).isPrint() ? text.at(0) : QChar();
}

} // namespace

TEvNumEdit::TEvNumEdit(QWidget *parent)
    : ButtonEdit(QStringLiteral(":/controls/NUMED_CALC.xpm"), parent)
    , m_decimalSeparator(FormatSettings::brazilian().decimalSeparator)
{
    setAlignment(Qt::AlignRight);
    setAcceptDrops(false); // dropped text would bypass the key filter
}

double TEvNumEdit::value() const
{
    return NumberText::textToValue(text(), m_decimalSeparator);
}

QString TEvNumEdit::fixedText() const
{
    return NumberText::roundedText(text(), m_decimals, m_decimalSeparator);
}

void TEvNumEdit::setValue(double value)
{
    setText(FloatFormat::fixed(value, m_decimals, FormatSettings::brazilian()));
    if (hasFocus())
        selectAll();
    update();
}

void TEvNumEdit::setDecimals(int decimals)
{
    m_decimals = qBound(0, decimals, 255);
    setText(fixedText());
}

void TEvNumEdit::setShowSeparator(bool show)
{
    if (show == m_showSeparator)
        return;
    m_showSeparator = show;
    update();
}

QString TEvNumEdit::unfocusedText() const
{
    if (!m_showSeparator)
        return fixedText();
    return NumberText::withThousands(fixedText(), m_decimalSeparator,
                                     FormatSettings::brazilian().thousandSeparator);
}

void TEvNumEdit::showCalculator()
{
    TFrmNumEdCalc *calculator = TFrmNumEdCalc::instance();
    calculator->move(popupPosition(calculator->size(), calculatorRoom));
    calculator->open(this);
}

void TEvNumEdit::enterEdit(QFocusEvent *event)
{
    m_originalValue = value();
    setText(fixedText());
    QLineEdit::focusInEvent(event);
    selectAll();
}

void TEvNumEdit::exitEdit(QFocusEvent *event)
{
    setText(fixedText());
    setModified(value() != m_originalValue);
    if (checkRange())
        acceptExit(event);
}

bool TEvNumEdit::checkRange()
{
    const double current = value();
    if ((m_maxValue == 0 && m_minValue == 0) || (m_minValue <= current && current <= m_maxValue))
        return true;
    if (isSignalConnected(QMetaMethod::fromSignal(&TEvNumEdit::outOfRange)))
        emit outOfRange();
    else
        QApplication::beep();
    refuseExit();
    return false;
}

void TEvNumEdit::keyPressEvent(QKeyEvent *event)
{
    if (handleCommonKey(event))
        return;
    const QChar key = keyCharacter(event);
    if (key.isNull()) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    const QChar filtered = filterKey(key);
    if (!filtered.isNull())
        deliverKey(filtered, event);
}

QChar TEvNumEdit::filterKey(QChar key)
{
    if (!checkWidth(key))
        return {};
    key = checkKey(key);
    if (key == QLatin1Char('-'))
        key = toggleSign(key);
    if (key == m_decimalSeparator)
        key = decimalKey(key);
    if (!key.isNull() && key != backspaceKey && !isClipboardKey(key))
        key = limitDecimals(key);
    return key;
}

bool TEvNumEdit::checkWidth(QChar key) const
{
    const bool isNumberKey = isDigit(key) || key == QLatin1Char(',') || key == QLatin1Char('-')
                             || key == QLatin1Char('.');
    if (!isNumberKey || hasSelectedText() || (key == QLatin1Char('-') && value() < 0))
        return true;
    const QFontMetrics metrics(font());
    const int room = textAreaWidth() - metrics.horizontalAdvance(text()) - 3;
    return room >= metrics.horizontalAdvance(key);
}

QChar TEvNumEdit::checkKey(QChar key) const
{
    if (key == QLatin1Char(',') || key == QLatin1Char('.'))
        key = m_decimalSeparator;
    const bool allowed = isDigit(key) || key == backspaceKey || isClipboardKey(key)
                         || key == QLatin1Char('-') || key == m_decimalSeparator;
    const bool beforeMinus
            = key != QLatin1Char('-') && cursorPosition() == 0 && value() < 0 && !hasSelectedText();
    const bool separatorWithoutDecimals = key == m_decimalSeparator && m_decimals == 0;
    if (allowed && !beforeMinus && !separatorWithoutDecimals)
        return key;
    QApplication::beep();
    return {};
}

bool TEvNumEdit::isWhollySelected() const
{
    return selectedText().size() == text().size();
}

QChar TEvNumEdit::toggleSign(QChar key)
{
    if (isWhollySelected())
        return key; // the "-" replaces the text
    const int caret = cursorPosition();
    const double current = value();
    QString signedText = text();
    if (current > 0)
        signedText.prepend(QLatin1Char('-'));
    else if (current < 0)
        signedText.remove(0, 1);
    const int shift = int(signedText.size() - text().size());
    setText(signedText);
    setCursorPosition(caret + shift);
    return {};
}

QChar TEvNumEdit::decimalKey(QChar key)
{
    const QString current = text();
    const qsizetype separatorAt = current.indexOf(m_decimalSeparator);
    if (separatorAt >= 0 && !isWhollySelected()) {
        setCursorPosition(int(separatorAt + 1));
        return {};
    }
    const int caret = cursorPosition();
    if (!isWhollySelected() && current.size() - caret > m_decimals) {
        setText(current.left(caret + m_decimals));
        setCursorPosition(caret);
    }
    return key;
}

QChar TEvNumEdit::limitDecimals(QChar key)
{
    const QString current = text();
    const qsizetype afterSeparator = current.indexOf(m_decimalSeparator) + 1;
    const int caret = cursorPosition();
    const bool decimalsFull = afterSeparator > 0 && caret >= afterSeparator
                              && current.size() - afterSeparator >= m_decimals
                              && !hasSelectedText();
    if (!decimalsFull)
        return key;
    if (caret < current.size()) {
        setText(current.left(current.size() - 1)); // the typed digit takes the last one's place
        setCursorPosition(caret);
        return key;
    }
    QApplication::beep();
    return {};
}

void TEvNumEdit::deliverKey(QChar key, QKeyEvent *event)
{
    if (key == ctrlC)
        copy();
    else if (key == ctrlV)
        pasteText(QClipboard::Clipboard);
    else if (key == backspaceKey)
        QLineEdit::keyPressEvent(event);
    else
        insert(QString(key));
}

void TEvNumEdit::pasteText(QClipboard::Mode mode)
{
    const QString clipboardText = QGuiApplication::clipboard()->text(mode);
    if (isReadOnly() || clipboardText.isEmpty())
        return;
    const QString before = text();
    const QString number = NumberText::exactText(clipboardText, m_decimalSeparator);
    setText(QString());
    for (const QChar c : number) {
        const QChar key = filterKey(c);
        if (key.isNull()) {
            setText(before); // the edit cannot take the number as it is
            QApplication::beep();
            return;
        }
        insert(QString(key));
    }
    end(false);
}
