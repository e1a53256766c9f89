#pragma once

#include <QDialog>

#include <memory>

class QLabel;
class QPushButton;
class TEvGauge;

namespace Ui {
class TfrmAguardeVista;
}

// The wait form ("Aguarde...") that a screen shows modelessly while it computes: borderless,
// 187 by 45 pixels, centred on the screen, slightly translucent, with a thin progress gauge.
// Callers create it into frmAguardeVista, show it, let it repaint, work, and free it.
class TfrmAguardeVista : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmAguardeVista(QWidget *parent = nullptr);
    ~TfrmAguardeVista() override;

    QLabel *lblCaption() const;
    QLabel *Lmens1() const;
    // Shows the message beneath the caption, the form widened and centred again when the
    // message is longer than the form is wide.
    void showMessage(const QString &text);
    // The gauge: hidden while its MaxValue is 1; callers may set MaxValue and Progress to show
    // progress.
    TEvGauge *PROGRESS() const;

    // Adds a "Cancelar" beneath the message: from then on that button, Esc and a close of the
    // form ask the caller to end what it waits for, instead of closing the form.
    void offerCancel();
    // Whether that was asked.
    bool cancelled() const { return m_cancelled; }

public slots:
    void reject() override;

signals:
    // "Cancelar", Esc or a close of a form that offers "Cancelar".
    void cancelRequested();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void FormShow();
    void setUpGauge();
    void centreOnScreen();
    void setWidth(int width);

    std::unique_ptr<Ui::TfrmAguardeVista> ui;
    QPushButton *m_cancel = nullptr;
    bool m_cancelled = false;
};

extern TfrmAguardeVista *frmAguardeVista;
