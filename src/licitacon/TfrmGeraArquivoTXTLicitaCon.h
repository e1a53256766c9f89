#pragma once

#include <QWidget>

// The LicitaCon screen. The main window creates it into frmGeraArquivoTXTLicitaCon, shows it
// maximised as an MDI child and expects no result; it frees itself when it is closed.
class TfrmGeraArquivoTXTLicitaCon : public QWidget
{
    Q_OBJECT

public:
    explicit TfrmGeraArquivoTXTLicitaCon(QWidget *parent = nullptr);
    ~TfrmGeraArquivoTXTLicitaCon() override;
};

extern TfrmGeraArquivoTXTLicitaCon *frmGeraArquivoTXTLicitaCon;
