#pragma once

#include "reports/screens/AnexoTela.h"

#include <memory>

class TdmRelSaude;

// The health screen "Anexos - Saúde": Anexo III (ASPS). Owns its
// report module.
class TFrmRelSaude : public AnexoTela
{
    Q_OBJECT

public:
    explicit TFrmRelSaude(QWidget *parent = nullptr);
    ~TFrmRelSaude() override;

protected:
    AnexoModulo &modulo() override;
    void imprime(int row) override;

private:
    std::unique_ptr<TdmRelSaude> dmRelSaude;
};

extern TFrmRelSaude *FrmRelSaude;
