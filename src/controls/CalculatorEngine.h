#pragma once

#include <QChar>
#include <QString>

// The pop-up calculator's arithmetic without any widget: an accumulator, the entry being typed
// (at most 14 characters), one pending operator and the display text. Numbers are shown with
// the given decimal separator, 15 significant digits, never in exponent notation; "E" stands for
// an error (division by zero, a result of 1e15 or more).
class CalculatorEngine
{
public:
    enum class Operator { None, Add, Subtract, Multiply, Divide };
    // What a key asks of the form around the engine.
    enum class KeyOutcome { Handled, Ignored, Accept, Cancel };

    explicit CalculatorEngine(QChar decimalSeparator = QLatin1Char(','));

    void start(double value);
    KeyOutcome processKey(QChar key);

    void addChar(QChar c);
    void baseOperation(Operator op);
    void result();
    void percent();
    void toggleSign();
    void clearEntry();
    void clearAll();

    QString display() const { return m_display; }
    bool showsError() const { return m_display == errorText(); }
    static QString errorText() { return QStringLiteral("E"); }

private:
    void resetCalc();
    double entryValue() const;
    void calculate();
    void showBuffer();
    bool isEntryKey(QChar key) const;
    static Operator operatorOfKey(QChar key);
    bool runCommandKey(QChar key);

    QChar m_decimalSeparator;
    double m_valBuffer = 0;
    QString m_lastEnter;
    Operator m_operator = Operator::None;
    bool m_enterChanged = false;
    QString m_display = QStringLiteral("0");
};
