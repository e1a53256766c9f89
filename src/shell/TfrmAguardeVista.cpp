#include "TfrmAguardeVista.h"

#include "ui_TfrmAguardeVista.h"

#include "controls/PlatformColor.h"
#include "controls/TEvGauge.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

#include <algorithm>

TfrmAguardeVista *frmAguardeVista = nullptr;

namespace {

constexpr double formOpacity = 220.0 / 255.0;
constexpr quint32 gaugeBarColour = 65408;
constexpr int designedWidth = 187;
// Free space either side of a message that widens the form.
constexpr int messageMargin = 8;
// The "Cancelar" of a wait that may be ended: a standard button beneath the message.
constexpr int cancelWidth = 75;
constexpr int cancelHeight = 25;
constexpr int cancelTop = 44;
constexpr int cancelBottomMargin = 8;

} // namespace

TfrmAguardeVista::TfrmAguardeVista(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
    , ui(std::make_unique<Ui::TfrmAguardeVista>())
{
    ui->setupUi(this);
    setUpGauge();
    setWindowOpacity(formOpacity);
    centreOnScreen();
}

TfrmAguardeVista::~TfrmAguardeVista()
{
    if (frmAguardeVista == this)
        frmAguardeVista = nullptr;
}

QLabel *TfrmAguardeVista::lblCaption() const
{
    return ui->lblCaption;
}

QLabel *TfrmAguardeVista::Lmens1() const
{
    return ui->Lmens1;
}

void TfrmAguardeVista::showMessage(const QString &text)
{
    ui->Lmens1->setText(text);
    const int needed = ui->Lmens1->fontMetrics().horizontalAdvance(text) + 2 * messageMargin;
    setWidth(std::max(designedWidth, needed));
    centreOnScreen();
}

// Every part spans the form, as drawn; the "Cancelar" stays in the middle.
void TfrmAguardeVista::setWidth(int width)
{
    setFixedWidth(width);
    for (QWidget *part : {static_cast<QWidget *>(ui->Img), static_cast<QWidget *>(ui->lblCaption),
                          static_cast<QWidget *>(ui->Lmens1), static_cast<QWidget *>(ui->PROGRESS)})
        part->resize(width, part->height());
    if (m_cancel)
        m_cancel->move((width - cancelWidth) / 2, cancelTop);
}

// The form grows beneath the message to hold the button; the gauge keeps the bottom edge.
void TfrmAguardeVista::offerCancel()
{
    if (m_cancel)
        return;
    m_cancel = new QPushButton(QStringLiteral("Cancelar"), this);
    m_cancel->setObjectName(QStringLiteral("btnCancelar"));
    m_cancel->setGeometry((width() - cancelWidth) / 2, cancelTop, cancelWidth, cancelHeight);
    connect(m_cancel, &QPushButton::clicked, this, &TfrmAguardeVista::reject);
    const int height = cancelTop + cancelHeight + cancelBottomMargin;
    setFixedHeight(height);
    ui->Img->resize(ui->Img->width(), height);
    ui->PROGRESS->move(0, height - ui->PROGRESS->height());
    m_cancel->show();
    m_cancel->setFocus();
    centreOnScreen();
}

void TfrmAguardeVista::reject()
{
    if (!m_cancel) {
        QDialog::reject();
        return;
    }
    m_cancelled = true;
    emit cancelRequested();
}

// A form that offers "Cancelar" closes (the program's end closes every window) as it cancels.
void TfrmAguardeVista::closeEvent(QCloseEvent *event)
{
    if (!m_cancel) {
        QDialog::closeEvent(event);
        return;
    }
    m_cancelled = true;
    event->accept();
    emit cancelRequested();
}

TEvGauge *TfrmAguardeVista::PROGRESS() const
{
    return ui->PROGRESS;
}

void TfrmAguardeVista::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FormShow();
}

void TfrmAguardeVista::FormShow()
{
    ui->lblCaption->setText(QStringLiteral("Aguarde..."));
    ui->PROGRESS->setVisible(ui->PROGRESS->maxValue() != 1);
}

// A thin bar without bevel or border, from 0 to 1 until a caller sets a range.
void TfrmAguardeVista::setUpGauge()
{
    TEvGauge *gauge = ui->PROGRESS;
    gauge->setAutoSize(false);
    gauge->setGaugeStyle(TEvGauge::gsBar);
    gauge->setBevelStyle(TEvGauge::bvNone);
    gauge->setBorderStyle(TEvGauge::bsNone);
    gauge->setBoxColor(PlatformColor::toQColor(gaugeBarColour));
    gauge->setColor(Qt::black);
    gauge->setMinValue(0);
    gauge->setMaxValue(1);
    gauge->setProgress(0);
}

void TfrmAguardeVista::centreOnScreen()
{
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
}
