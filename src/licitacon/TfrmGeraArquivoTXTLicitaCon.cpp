#include "TfrmGeraArquivoTXTLicitaCon.h"

TfrmGeraArquivoTXTLicitaCon *frmGeraArquivoTXTLicitaCon = nullptr;

TfrmGeraArquivoTXTLicitaCon::TfrmGeraArquivoTXTLicitaCon(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_DeleteOnClose);
    frmGeraArquivoTXTLicitaCon = this;
}

TfrmGeraArquivoTXTLicitaCon::~TfrmGeraArquivoTXTLicitaCon()
{
    if (frmGeraArquivoTXTLicitaCon == this)
        frmGeraArquivoTXTLicitaCon = nullptr;
}
