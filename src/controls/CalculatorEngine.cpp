#include "controls/CalculatorEngine.h"

#include "controls/NumberText.h"

#include <cmath>

namespace {

constexpr int maxEntryLength = 14;
constexpr double displayLimit = 1e15;
const QChar backspace(8);
const QChar enter(13);
const QChar escape(27);
const QChar middleDot(183);

} // namespace

CalculatorEngine::CalculatorEngine(QChar decimalSeparator)
    : m_decimalSeparator(decimalSeparator)
{ }

void CalculatorEngine::start(double value)
{
    resetCalc();
    m_valBuffer = value;
    m_display = NumberText::generalText(value, m_decimalSeparator);
}

void CalculatorEngine::resetCalc()
{
    m_valBuffer = 0;
    m_lastEnter.clear();
    m_operator = Operator::None;
    m_enterChanged = false;
}

double CalculatorEngine::entryValue() const
{
    // "-" or a separator alone is no number and counts as 0.
    QString number = m_lastEnter;
    number.replace(m_decimalSeparator, QLatin1Char('.'));
    bool ok = false;
    const double value = number.toDouble(&ok);
    return ok ? value : 0;
}

bool CalculatorEngine::isEntryKey(QChar key) const
{
    if (key == backspace || (key >= QLatin1Char('0') && key <= QLatin1Char('9')))
        return true;
    return key == m_decimalSeparator && !m_lastEnter.contains(m_decimalSeparator);
}

CalculatorEngine::KeyOutcome CalculatorEngine::processKey(QChar key)
{
    if (key == QLatin1Char(',') || key == QLatin1Char('.') || key == middleDot)
        key = m_decimalSeparator;
    if (isEntryKey(key)) {
        addChar(key);
        return KeyOutcome::Handled;
    }
    if (const Operator op = operatorOfKey(key); op != Operator::None) {
        baseOperation(op);
        return KeyOutcome::Handled;
    }
    if (key.toUpper() == QLatin1Char('C'))
        return KeyOutcome::Cancel;
    if (key.toUpper() == QLatin1Char('O'))
        return KeyOutcome::Accept;
    return runCommandKey(key) ? KeyOutcome::Handled : KeyOutcome::Ignored;
}

CalculatorEngine::Operator CalculatorEngine::operatorOfKey(QChar key)
{
    switch (key.unicode()) {
    case '+':
        return Operator::Add;
    case '-':
        return Operator::Subtract;
    case '/':
        return Operator::Divide;
    case '*':
        return Operator::Multiply;
    default:
        return Operator::None;
    }
}

bool CalculatorEngine::runCommandKey(QChar key)
{
    const QChar command = key.toUpper();
    if (command == QLatin1Char('%'))
        percent();
    else if (command == enter || command == QLatin1Char('='))
        result();
    else if (command == escape)
        clearEntry();
    else if (command == QLatin1Char('L'))
        clearAll();
    else if (command == QLatin1Char('T'))
        toggleSign();
    else
        return false;
    return true;
}

void CalculatorEngine::addChar(QChar c)
{
    if (c == backspace) {
        if (m_lastEnter.isEmpty())
            return;
        m_lastEnter.chop(1);
        m_display = m_lastEnter.isEmpty() ? QStringLiteral("0") : m_lastEnter;
        return;
    }
    if (m_lastEnter.size() >= maxEntryLength)
        return;
    m_lastEnter.append(c);
    m_enterChanged = true;
    m_display = m_lastEnter;
}

void CalculatorEngine::baseOperation(Operator op)
{
    if (m_enterChanged && m_operator != Operator::None) {
        calculate();
        showBuffer();
        m_lastEnter.clear();
    } else if (m_valBuffer == 0 || !m_lastEnter.isEmpty()) {
        m_valBuffer = entryValue();
        m_lastEnter.clear();
    }
    m_operator = op;
    m_enterChanged = false;
}

void CalculatorEngine::calculate()
{
    const double x = entryValue();
    switch (m_operator) {
    case Operator::Subtract:
        m_valBuffer -= x;
        break;
    case Operator::Add:
        m_valBuffer += x;
        break;
    case Operator::Multiply:
        m_valBuffer *= x;
        break;
    case Operator::Divide:
        if (x == 0) {
            resetCalc();
            m_display = errorText();
        } else {
            m_valBuffer /= x;
        }
        break;
    case Operator::None:
        break;
    }
}

void CalculatorEngine::showBuffer()
{
    if (showsError())
        return;
    m_display = std::fabs(m_valBuffer) < displayLimit
                        ? NumberText::generalText(m_valBuffer, m_decimalSeparator)
                        : errorText();
}

void CalculatorEngine::result()
{
    if (!m_enterChanged || m_operator == Operator::None)
        return;
    calculate();
    showBuffer();
    m_lastEnter.clear();
    m_operator = Operator::None;
    m_enterChanged = false;
}

void CalculatorEngine::toggleSign()
{
    if (m_lastEnter.isEmpty()) {
        if (m_valBuffer != 0) {
            m_valBuffer = -m_valBuffer;
            showBuffer();
        }
        return;
    }
    if (m_lastEnter.startsWith(QLatin1Char('-')))
        m_lastEnter.remove(0, 1);
    else
        m_lastEnter.prepend(QLatin1Char('-'));
    m_display = m_lastEnter;
}

void CalculatorEngine::percent()
{
    if (m_lastEnter.isEmpty())
        return;
    const double share = entryValue() / 100 * m_valBuffer;
    const QString text = NumberText::generalText(share, m_decimalSeparator);
    const qsizetype integerLength
            = text.indexOf(m_decimalSeparator) < 0 ? text.size() : text.indexOf(m_decimalSeparator);
    // Cutting to the entry's width may drop decimals but never integer digits.
    if (std::fabs(share) >= displayLimit || integerLength > maxEntryLength) {
        m_lastEnter.clear();
        m_display = errorText();
        return;
    }
    m_lastEnter = text.left(maxEntryLength);
    if (m_lastEnter.endsWith(m_decimalSeparator))
        m_lastEnter.chop(1);
    m_display = m_lastEnter;
}

void CalculatorEngine::clearEntry()
{
    m_lastEnter.clear();
    m_display = QStringLiteral("0");
}

void CalculatorEngine::clearAll()
{
    resetCalc();
    m_display = QStringLiteral("0");
}
