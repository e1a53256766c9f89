/*
 * Sets up the education annex screen with its two list rows and its own module, and registers
 * itself in FrmRelEnsino; the base calls modulo and imprime with the chosen row.
 */
#include "reports/screens/TFrmRelEnsino.h"

#include "platform/report/ImprimeRelatorio.h"
#include "reports/TdmRelEnsino.h"
#include "shell/Tdm.h"
#include "shell/TestaBaseDados.h"

TFrmRelEnsino *FrmRelEnsino = nullptr;

TFrmRelEnsino::TFrmRelEnsino(QWidget *parent)
    : AnexoTela(QStringLiteral("Anexos - Ensino"),
                {QStringLiteral("ANEXO I - ÍNDICES CONSTITUCIONAIS REFERENTES À EDUCAÇÃO "
                                "(MDE+FUNDEB)"),
                 QStringLiteral("ANEXO II - ÍNDICES CONSTITUCIONAIS REFERENTES AO FUNDEB")},
                dm->Conexao, parent)
    , dmRelEnsino(std::make_unique<TdmRelEnsino>(*dm, ImprimeRelatorio, [](int ano) {
        // The year 2023 gives the file name "VESKA2023.FDB".
        return TestaBaseDados(QStringLiteral("VESKA%1.FDB").arg(ano), QStringLiteral("DA"));
    }))
{
    setObjectName(QStringLiteral("FrmRelEnsino"));
    FrmRelEnsino = this;
}

TFrmRelEnsino::~TFrmRelEnsino()
{
    // Cleared only while it still names this screen, so a newer screen's registration survives.
    if (FrmRelEnsino == this)
        FrmRelEnsino = nullptr;
}

AnexoModulo &TFrmRelEnsino::modulo()
{
    return *dmRelEnsino;
}

void TFrmRelEnsino::imprime(int row)
{
    if (row == 0)
        dmRelEnsino->imprimeAnexo1();
    else if (row == 1)
        dmRelEnsino->imprimeAnexo2();
}
