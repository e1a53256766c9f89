#pragma once

#include <QDate>
#include <QPointer>
#include <QWidget>

class QLabel;
class QTableWidget;
class QToolButton;
class TEvDateEdit;

// The pop-up calendar of the date edits: one borderless window shared by every date edit,
// created on first use and kept until the program ends; each opening binds it to the calling
// edit. A month title with month stepping (Shift: a year, Ctrl: ten years) and a close button,
// and a grid of six weeks, Sunday first, with the days of other months in grey. Double click or
// Enter chooses the day; Esc closes without a choice.
class TFrmDateEdCal : public QWidget
{
    Q_OBJECT

public:
    static TFrmDateEdCal *instance();

    void open(TEvDateEdit *owner);
    QDate activeDate() const { return m_activeDate; }
    QString title() const;
    QTableWidget *grid() const { return m_strGrid; }
    // The up-down arrows: step +1 (next) or -1 (previous).
    void upDownMonthClick(int step, Qt::KeyboardModifiers modifiers);

protected:
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    TFrmDateEdCal();

    void createPanels();
    void createTitleButtons();
    void createGrid();
    void fillCalendar();
    void selectActiveCell();
    void setTitleColors(quint32 background, quint32 text);
    void strGridClick(int row, int column);
    void chooseActiveDate();

    QWidget *m_panBack;
    QLabel *m_panMonth;
    QWidget *m_upDownMonth;
    QToolButton *m_btnClose;
    QTableWidget *m_strGrid;
    QDate m_activeDate;
    QDate m_firstShown;
    bool m_changingCel = false;
    QPointer<TEvDateEdit> m_owner;
};
