#include "controls/TFrmNumEdCalc.h"

#include "controls/PlatformColor.h"
#include "controls/TEvNumEdit.h"
#include "controls/WindowDragger.h"
#include "platform/text/FormatSettings.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace {

// The keys' area, under the title.
const QSize bodySize(124, 166);
constexpr int titleHeight = 16;
const QSize buttonSize(27, 19);
const QSize closingButtonSize(58, 19);
constexpr int columns[] = {2, 33, 64, 95};
constexpr int rows[] = {26, 48, 70, 92, 114};

QPoint cell(int column, int row)
{
    return {columns[column], rows[row]};
}

void makeBold(QWidget *widget)
{
    QFont font = widget->font();
    font.setBold(true);
    widget->setFont(font);
}

} // namespace

TFrmNumEdCalc *TFrmNumEdCalc::instance()
{
    static QPointer<TFrmNumEdCalc> calculator;
    if (!calculator)
        calculator = new TFrmNumEdCalc;
    return calculator;
}

// Without a frame, as the calendar: a window manager's title bar is wider than the calculator
// and would cut its caption, so the window draws its own small title, "Calculadora", above the
// keys; the calculator is moved by dragging its title or its panels.
TFrmNumEdCalc::TFrmNumEdCalc()
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    , m_engine(FormatSettings::brazilian().decimalSeparator)
{
    setObjectName(QStringLiteral("FrmNumEdCalc"));
    setWindowTitle(QStringLiteral("Calculadora"));
    setWindowModality(Qt::ApplicationModal);
    setFixedSize(bodySize.width(), titleHeight + bodySize.height());
    createTitle();
    auto *back = new QFrame(this); // the window's edge, as it has no frame of its own
    back->setFrameStyle(QFrame::Panel | QFrame::Raised);
    m_panBack = back;
    m_panBack->setObjectName(QStringLiteral("PanBack"));
    m_panBack->setGeometry(QRect(QPoint(0, titleHeight), bodySize));
    createDisplay();
    createDigitButtons();
    createOperationButtons();
    createClosingButtons();
    auto *dragger = new WindowDragger(this);
    dragger->watch(m_title);
    dragger->watch(m_panBack);
    dragger->watch(m_panDisplay);
}

void TFrmNumEdCalc::createTitle()
{
    m_title = new QLabel(windowTitle(), this);
    m_title->setObjectName(QStringLiteral("PanTitle"));
    m_title->setGeometry(0, 0, width(), titleHeight);
    m_title->setIndent(3);
    m_title->setAutoFillBackground(true);
    makeBold(m_title);
    QPalette titlePalette = m_title->palette();
    titlePalette.setColor(QPalette::Window,
                          PlatformColor::toQColor(PlatformColor::clActiveCaption));
    titlePalette.setColor(QPalette::WindowText,
                          PlatformColor::toQColor(PlatformColor::clCaptionText));
    m_title->setPalette(titlePalette);
}

void TFrmNumEdCalc::createDisplay()
{
    m_panDisplay = new QLabel(QStringLiteral("0"), m_panBack);
    m_panDisplay->setObjectName(QStringLiteral("PanDisplay"));
    m_panDisplay->setGeometry(2, 2, 120, 20);
    m_panDisplay->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_panDisplay->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_panDisplay->setAutoFillBackground(true);
    QPalette displayPalette = m_panDisplay->palette();
    displayPalette.setColor(QPalette::Window, PlatformColor::toQColor(PlatformColor::clWindow));
    displayPalette.setColor(QPalette::WindowText,
                            PlatformColor::toQColor(PlatformColor::clMenuText));
    m_panDisplay->setPalette(displayPalette);
    makeBold(m_panDisplay);
    auto *bevel = new QFrame(m_panBack);
    bevel->setObjectName(QStringLiteral("Bevel1"));
    bevel->setFrameStyle(QFrame::HLine | QFrame::Raised);
    bevel->setGeometry(2, 139, 120, 2);
}

QPushButton *TFrmNumEdCalc::addButton(const char *name, const QString &caption, QPoint position,
                                      quint32 textColor)
{
    auto *button = new QPushButton(caption, m_panBack);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(QRect(position, buttonSize));
    button->setFocusPolicy(Qt::NoFocus);
    QPalette buttonPalette = button->palette();
    buttonPalette.setColor(QPalette::ButtonText, PlatformColor::toQColor(textColor));
    button->setPalette(buttonPalette);
    return button;
}

void TFrmNumEdCalc::addKeyButton(const char *name, const QString &caption, QPoint position,
                                 QChar key)
{
    QPushButton *button = addButton(name, caption, position, PlatformColor::clBlack);
    connect(button, &QPushButton::clicked, this, [this, key] { processKey(key); });
}

void TFrmNumEdCalc::addOperatorButton(const char *name, const QString &caption, QPoint position,
                                      CalculatorEngine::Operator op)
{
    QPushButton *button = addButton(name, caption, position, PlatformColor::clBlue);
    connect(button, &QPushButton::clicked, this, [this, op] {
        m_engine.baseOperation(op);
        showDisplay();
    });
}

void TFrmNumEdCalc::createDigitButtons()
{
    static const char *const names[]
            = {"Btn0", "Btn1", "Btn2", "Btn3", "Btn4", "Btn5", "Btn6", "Btn7", "Btn8", "Btn9"};
    addKeyButton(names[0], QStringLiteral("0"), cell(0, 4), QLatin1Char('0'));
    for (int digit = 1; digit <= 9; ++digit) {
        const QChar key(QLatin1Char(char('0' + digit)));
        addKeyButton(names[digit], QString(key), cell((digit - 1) % 3, 3 - (digit - 1) / 3), key);
    }
    addKeyButton("BtnSep", FormatSettings::brazilian().decimalSeparator, cell(1, 4),
                 QLatin1Char('.'));
    makeBold(findChild<QPushButton *>(QStringLiteral("BtnSep")));
}

void TFrmNumEdCalc::createOperationButtons()
{
    using Op = CalculatorEngine::Operator;
    addOperatorButton("BtnMult", QStringLiteral("×"), cell(3, 1), Op::Multiply);
    addOperatorButton("BtnDiv", QStringLiteral("÷"), cell(3, 2), Op::Divide);
    addOperatorButton("BtnSub", QStringLiteral("-"), cell(3, 3), Op::Subtract);
    addOperatorButton("BtnAdd", QStringLiteral("+"), cell(3, 4), Op::Add);
    makeBold(findChild<QPushButton *>(QStringLiteral("BtnDiv")));
    makeBold(findChild<QPushButton *>(QStringLiteral("BtnSub")));
    const auto run = [this](void (CalculatorEngine::*action)()) {
        return [this, action] {
            (m_engine.*action)();
            showDisplay();
        };
    };
    connect(addButton("BtnCE", QStringLiteral("CE"), cell(0, 0), PlatformColor::clRed),
            &QPushButton::clicked, this, run(&CalculatorEngine::clearEntry));
    connect(addButton("BtnC", QStringLiteral("C"), cell(1, 0), PlatformColor::clRed),
            &QPushButton::clicked, this, run(&CalculatorEngine::clearAll));
    connect(addButton("BtnSgn", QStringLiteral("±"), cell(2, 0), PlatformColor::clBlue),
            &QPushButton::clicked, this, run(&CalculatorEngine::toggleSign));
    connect(addButton("BtnPerc", QStringLiteral("%"), cell(3, 0), PlatformColor::clBlue),
            &QPushButton::clicked, this, run(&CalculatorEngine::percent));
    connect(addButton("BtnRes", QStringLiteral("="), cell(2, 4), PlatformColor::clMaroon),
            &QPushButton::clicked, this, run(&CalculatorEngine::result));
}

void TFrmNumEdCalc::createClosingButtons()
{
    QPushButton *cancel
            = addButton("BtnCancel", QStringLiteral("&Cancelar"), {2, 145}, PlatformColor::clBlack);
    cancel->resize(closingButtonSize);
    connect(cancel, &QPushButton::clicked, this, &QWidget::close);
    QPushButton *ok = addButton("BtnOK", QStringLiteral("&OK"), {64, 145}, PlatformColor::clBlack);
    ok->resize(closingButtonSize);
    connect(ok, &QPushButton::clicked, this, &TFrmNumEdCalc::btnOKClick);
}

void TFrmNumEdCalc::open(TEvNumEdit *owner)
{
    m_owner = owner;
    m_engine.start(owner->value());
    showDisplay();
    show();
    raise();
    activateWindow();
    setFocus(Qt::PopupFocusReason);
}

QString TFrmNumEdCalc::display() const
{
    return m_panDisplay->text();
}

void TFrmNumEdCalc::showDisplay()
{
    m_panDisplay->setText(m_engine.display());
}

void TFrmNumEdCalc::processKey(QChar key)
{
    switch (m_engine.processKey(key)) {
    case CalculatorEngine::KeyOutcome::Accept:
        btnOKClick();
        return;
    case CalculatorEngine::KeyOutcome::Cancel:
        close();
        return;
    default:
        showDisplay();
        return;
    }
}

void TFrmNumEdCalc::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Backspace:
        processKey(QChar(8));
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        processKey(QChar(13));
        return;
    case Qt::Key_Escape:
        processKey(QChar(27));
        return;
    default:
        break;
    }
    const QString text = event->text();
    if (text.size() == 1)
        processKey(text.at(0));
    else
        QWidget::keyPressEvent(event);
}

void TFrmNumEdCalc::btnOKClick()
{
    if (!m_engine.showsError() && m_owner) {
        m_owner->setText(m_engine.display());
        m_owner->activateWindow();
        m_owner->setFocus(Qt::OtherFocusReason);
        m_owner->selectAll();
    }
    close();
}

void TFrmNumEdCalc::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && !isActiveWindow() && isVisible() && m_owner
        && m_owner->autoHideCalculator())
        close();
}
