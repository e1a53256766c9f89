#include "TfrmAguardeVista.h"

#include "ui_TfrmAguardeVista.h"

#include <QGuiApplication>
#include <QScreen>

TfrmAguardeVista *frmAguardeVista = nullptr;

namespace {

constexpr double formOpacity = 220.0 / 255.0;

} // namespace

TfrmAguardeVista::TfrmAguardeVista(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
    , ui(std::make_unique<Ui::TfrmAguardeVista>())
{
    ui->setupUi(this);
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

QProgressBar *TfrmAguardeVista::PROGRESS() const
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
    ui->PROGRESS->setVisible(ui->PROGRESS->maximum() != 1);
}

void TfrmAguardeVista::centreOnScreen()
{
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
}
