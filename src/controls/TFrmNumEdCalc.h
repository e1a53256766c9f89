#pragma once

#include "controls/CalculatorEngine.h"

#include <QPointer>
#include <QWidget>

class QLabel;
class QPushButton;
class TEvNumEdit;

// The pop-up calculator of the numeric edits: one tool window titled "Calculadora" shared by
// every numeric edit, created on first use and kept until the program ends. The keys and buttons
// feed a CalculatorEngine; OK writes the display into the edit (unless it shows "E"), Cancel
// closes.
class TFrmNumEdCalc : public QWidget
{
    Q_OBJECT

public:
    static TFrmNumEdCalc *instance();

    void open(TEvNumEdit *owner);
    QString display() const;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    TFrmNumEdCalc();

    void createTitle();
    void createDisplay();
    void createDigitButtons();
    void createOperationButtons();
    void createClosingButtons();
    QPushButton *addButton(const char *name, const QString &caption, QPoint position,
                           quint32 textColor);
    void addKeyButton(const char *name, const QString &caption, QPoint position, QChar key);
    void addOperatorButton(const char *name, const QString &caption, QPoint position,
                           CalculatorEngine::Operator op);
    void processKey(QChar key);
    void showDisplay();
    void btnOKClick();

    CalculatorEngine m_engine;
    QLabel *m_title;
    QWidget *m_panBack;
    QLabel *m_panDisplay;
    QPointer<TEvNumEdit> m_owner;
};
