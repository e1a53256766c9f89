#pragma once

#include "reports/screens/AnexoTela.h"

#include <memory>

class TdmRelEnsino;

// The education screen "Anexos - Ensino": Anexo I (MDE+FUNDEB) and Anexo II (FUNDEB). Owns its
// report module.
class TFrmRelEnsino : public AnexoTela
{
    Q_OBJECT

public:
    explicit TFrmRelEnsino(QWidget *parent = nullptr);
    ~TFrmRelEnsino() override;

protected:
    AnexoModulo &modulo() override;
    void imprime(int row) override;

private:
    std::unique_ptr<TdmRelEnsino> dmRelEnsino;
};

extern TFrmRelEnsino *FrmRelEnsino;
