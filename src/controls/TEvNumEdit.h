#pragma once

#include "controls/ButtonEdit.h"

// Edit for one number with a fixed count of decimals. While it has the focus it holds the plain
// number (no thousands separators, decimal comma) and filters every key; without the focus it
// paints the number with thousands separators. The button or the key "C" opens the calculator
// TFrmNumEdCalc, whose result comes back as the text. Copy and cut never change the value; a
// paste is taken digit for digit, or refused as a whole when the edit cannot take every digit.
// With MinValue and MaxValue both 0 there is no range; otherwise leaving with a value outside
// it keeps the focus.
class TEvNumEdit : public ButtonEdit
{
    Q_OBJECT
    Q_PROPERTY(bool AutoHideCalculator READ autoHideCalculator WRITE setAutoHideCalculator)
    Q_PROPERTY(int Decimals READ decimals WRITE setDecimals)
    Q_PROPERTY(double MaxValue READ maxValue WRITE setMaxValue)
    Q_PROPERTY(double MinValue READ minValue WRITE setMinValue)
    Q_PROPERTY(bool ShowSeparator READ showSeparator WRITE setShowSeparator)

public:
    explicit TEvNumEdit(QWidget *parent = nullptr);

    double value() const;
    void setValue(double value);
    int decimals() const { return m_decimals; }
    void setDecimals(int decimals);
    double maxValue() const { return m_maxValue; }
    void setMaxValue(double value) { m_maxValue = value; }
    double minValue() const { return m_minValue; }
    void setMinValue(double value) { m_minValue = value; }
    bool showSeparator() const { return m_showSeparator; }
    void setShowSeparator(bool show);
    bool autoHideCalculator() const { return m_autoHideCalculator; }
    void setAutoHideCalculator(bool autoHide) { m_autoHideCalculator = autoHide; }

    void showCalculator();
    // The clipboard's number put in place of the text, through the key filter.
    void pasteText(QClipboard::Mode mode) override;

    QString unfocusedText() const override;

signals:
    // When connected, replaces the beep on leaving with a value out of range.
    void outOfRange();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void showPopup() override { showCalculator(); }
    void enterEdit(QFocusEvent *event) override;
    void exitEdit(QFocusEvent *event) override;

private:
    // The text rounded to Decimals decimals, digit by digit.
    QString fixedText() const;
    QChar filterKey(QChar key);
    bool checkWidth(QChar key) const;
    QChar checkKey(QChar key) const;
    QChar toggleSign(QChar key);
    QChar decimalKey(QChar key);
    QChar limitDecimals(QChar key);
    void deliverKey(QChar key, QKeyEvent *event);
    bool isWhollySelected() const;
    bool checkRange();

    QChar m_decimalSeparator;
    int m_decimals = 2;
    double m_maxValue = 0;
    double m_minValue = 0;
    double m_originalValue = 0;
    bool m_showSeparator = true;
    bool m_autoHideCalculator = true;
};
