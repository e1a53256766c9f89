#include "ConnectionLossMessage.h"

#include "shell/EngineText.h"

#include "platform/db/DatabaseError.h"

#include <array>

namespace {

// The engine's words for the codes DatabaseError::isConnectionLost() tests, and for a server
// that breaks off the connection while it opens.
constexpr std::array<const char16_t *, 7> lossWords {u"Unable to complete network request",
                                                     u"Error reading data from the connection",
                                                     u"Error writing data to the connection",
                                                     u"Connection lost to database",
                                                     u"connection lost",
                                                     u"connection shutdown",
                                                     u"connection rejected by remote interface"};

} // namespace

bool ConnectionLossMessage::tells(const QString &engineText)
{
    for (const char16_t *words : lossWords) {
        if (engineText.contains(QStringView(words), Qt::CaseInsensitive))
            return true;
    }
    return false;
}

bool ConnectionLossMessage::tells(const DatabaseError &error)
{
    return error.isConnectionLost() || error.hasGdsCode(DatabaseError::ConnectionRejectedCode);
}

bool ConnectionLossMessage::isUntold(const DatabaseError &error)
{
    return tells(error) && isUntold(error.message());
}

bool ConnectionLossMessage::isUntold(const QString &message)
{
    return tells(message) && !message.contains(EngineText::label())
           && !message.contains(u"UNABLE TO COMPLETE", Qt::CaseInsensitive);
}

QString ConnectionLossMessage::text(const QString &engineText)
{
    return QStringLiteral("A conexão com o servidor de banco de dados foi perdida: verifique a "
                          "rede e se o servidor está ligado (o arquivo da base não é a causa).\r"
                          "A operação em andamento não foi concluída e nada dela foi gravado; o "
                          "que já estava gravado antes dela continua no banco de dados.\r\r")
           + EngineText::labelled(engineText.trimmed());
}

QString ConnectionLossMessage::givenUpText(const QString &database)
{
    return QStringLiteral("A conexão com o servidor de banco de dados foi abandonada (Cancelar) "
                          "antes que ele respondesse: a base %1 não foi aberta e nada foi lido "
                          "nem gravado.\rVerifique a rede e se o servidor está ligado e aceita "
                          "conexões.")
            .arg(database);
}
