#include "VerificaVersaoBanco.h"

#include "shell/Tdm.h"

#include "platform/ui/Messages.h"

#include <QScopeGuard>

namespace {

constexpr int lowestAcceptedScript = 12532;

QString updateMessage(const QString &currentScript)
{
    return QStringLiteral("Para utilizar essa versão do Nordavo! É necessário ATUALIZAR O QUIMEL "
                          "no mínimo para o script ")
           + QString::number(lowestAcceptedScript) + QStringLiteral(" !") + u'\r'
           + QStringLiteral("O script atual do seu banco de dados é ") + currentScript
           + QStringLiteral(".") + u'\r' + QStringLiteral("O módulo será finalizado!");
}

} // namespace

bool VerificaVersaoBanco(bool MostraMensagem)
{
    Query &query = dm->qrAux;
    query.close();
    const auto closeQuery = qScopeGuard([&query] { query.close(); });
    query.setSql(QStringLiteral("SELECT NROSCRIPT FROM VERSAO"));
    query.execute();
    const Value script = query.next() ? query.value(QStringLiteral("NROSCRIPT")) : Value();
    if (script.toInt64() >= lowestAcceptedScript)
        return true;
    if (MostraMensagem)
        Messages::box(updateMessage(script.toString()), QStringLiteral("Atenção"),
                      Message::Type::Information);
    return false;
}
