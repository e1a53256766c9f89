#pragma once

#include "controls/ButtonEdit.h"
#include "controls/DateTextRules.h"

#include <QDate>

// Masked edit for one date dd/mm/yyyy with an optional calendar button and the pop-up calendar
// TFrmDateEdCal. DateValue follows the text on every change (a null QDate while the text is
// incomplete or impossible: the empty date); leaving completes a partial date (AssumeDefault) or
// refuses it. Without the focus the edit paints the date without its mask. The key "C" opens the
// calendar while the button is enabled, even when it is hidden.
class TEvDateEdit : public ButtonEdit
{
    Q_OBJECT
    Q_PROPERTY(bool AssumeDefault READ assumeDefault WRITE setAssumeDefault)
    Q_PROPERTY(bool AutoHideCalendar READ autoHideCalendar WRITE setAutoHideCalendar)
    Q_PROPERTY(QChar BaseChar READ baseChar WRITE setBaseChar)
    Q_PROPERTY(bool Century READ century WRITE setCentury)
    Q_PROPERTY(QString DateText READ dateText WRITE setDateText)
    Q_PROPERTY(QDate DateValue READ dateValue WRITE setDateValue)
    Q_PROPERTY(int OverCentury READ overCentury WRITE setOverCentury)

public:
    explicit TEvDateEdit(QWidget *parent = nullptr);

    bool assumeDefault() const { return m_assumeDefault; }
    void setAssumeDefault(bool assume) { m_assumeDefault = assume; }
    bool autoHideCalendar() const { return m_autoHideCalendar; }
    void setAutoHideCalendar(bool autoHide) { m_autoHideCalendar = autoHide; }
    QChar baseChar() const { return m_rules.baseChar; }
    void setBaseChar(QChar baseChar);
    bool century() const { return m_rules.century; }
    void setCentury(bool century);
    QString dateText() const;
    void setDateText(const QString &text);
    QDate dateValue() const { return m_date; }
    void setDateValue(const QDate &date);
    int overCentury() const { return m_rules.overCentury; }
    void setOverCentury(int pivot) { m_rules.overCentury = qBound(0, pivot, 99); }
    bool dateIsEmpty() const { return m_date.isNull(); }
    // Takes the date from the text as leaving the edit does, completing a partial date; false
    // when the text is refused (then the date is unchanged). For a caller that acts while the
    // focus is still in the edit.
    bool takeTypedDate();

    void showCalendar();
    // Where completion takes "today" from; the system clock when not set.
    void setClock(std::function<QDate()> clock) { m_rules.clock = std::move(clock); }
    QDate today() const { return m_rules.today(); }

    QString unfocusedText() const override;
    void pasteText(QClipboard::Mode mode) override;

signals:
    // Every change of the text, except while the mask is re-applied on entry.
    void changed();
    // When connected, replaces the beep on leaving with a date that is refused.
    void dateError();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void showPopup() override { showCalendar(); }
    void enterEdit(QFocusEvent *event) override;
    void exitEdit(QFocusEvent *event) override;

private:
    void onTextChanged();
    void showDate();
    void applyMask();
    void refuseDate();
    bool isRefusedCharacter(const QString &typed) const;
    bool hasTypedDigits() const;

    DateTextRules m_rules;
    QDate m_date;
    bool m_assumeDefault = true;
    bool m_autoHideCalendar = true;
    bool m_settingMask = false;
    bool m_showingDate = false;
};
