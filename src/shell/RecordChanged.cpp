#include "RecordChanged.h"

QString RecordChanged::text()
{
    const QString CR = QStringLiteral("\r");
    return QStringLiteral("Este registro foi alterado por outro usuário depois de lido nesta "
                          "tela.")
           + CR + CR
           + QStringLiteral("Nada desta gravação foi salvo. Feche e abra o cadastro de novo para "
                            "ver o registro como está e refaça a alteração.");
}
