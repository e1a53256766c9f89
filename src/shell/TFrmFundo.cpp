#include "TFrmFundo.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWindow>

TFrmFundo *FrmFundo = nullptr;
TFrmFundo *FrmFundo2 = nullptr;
TFrmFundo *FrmFundo3 = nullptr;
TFrmFundo *FrmFundo4 = nullptr;
TFrmFundo *FrmFundo5 = nullptr;

namespace {

const QColor backgroundColour(83, 83, 83);
constexpr double backgroundOpacity = 200.0 / 255.0;

} // namespace

TFrmFundo::TFrmFundo(int level, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
    , Timer1(new QTimer(this))
    , m_level(level)
{
    setObjectName(level == 1 ? QStringLiteral("FrmFundo")
                             : QStringLiteral("FrmFundo%1").arg(level));
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setSingleShot(true);
    Timer1->setInterval(level <= 3 ? 100 : 50);
    connect(Timer1, &QTimer::timeout, this, &TFrmFundo::Timer1Timer);
    FormCreate();
}

TFrmFundo::~TFrmFundo()
{
    FormDestroy();
}

TFrmFundo *&TFrmFundo::global(int level)
{
    static TFrmFundo **const globals[levelCount]
            = {&FrmFundo, &FrmFundo2, &FrmFundo3, &FrmFundo4, &FrmFundo5};
    Q_ASSERT(level >= 1 && level <= levelCount);
    return *globals[level - 1];
}

void TFrmFundo::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FormShow();
}

void TFrmFundo::FormCreate()
{
    QPalette background = palette();
    background.setColor(QPalette::Window, backgroundColour);
    setPalette(background);
    setAutoFillBackground(true);
    setWindowOpacity(backgroundOpacity);
    placeOverWorkArea();
}

// From the top-left corner to the work area's right and bottom edges (the screen minus the task
// bar); the whole screen size when no work area is known.
void TFrmFundo::placeOverWorkArea()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    QRect area = screen->availableGeometry();
    if (area.isEmpty())
        area = screen->geometry();
    setGeometry(0, 0, area.x() + area.width(), area.y() + area.height());
}

void TFrmFundo::FormShow()
{
    Timer1->start();
}

void TFrmFundo::Timer1Timer()
{
    Timer1->stop();
    if (!X) {
        done(QDialog::Rejected);
        return;
    }
    try {
        showCarriedDialog();
    } catch (...) {
        done(QDialog::Rejected);
        throw;
    }
}

void TFrmFundo::showCarriedDialog()
{
    X->winId();
    X->windowHandle()->setTransientParent(windowHandle());
    const int result = X->exec();
    done(result);
}

void TFrmFundo::FormDestroy()
{
    TFrmFundo *&levelGlobal = global(m_level);
    if (levelGlobal == this)
        levelGlobal = nullptr;
}
