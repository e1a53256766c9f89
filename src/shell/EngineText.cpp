#include "EngineText.h"

QString EngineText::label()
{
    return QStringLiteral("Mensagem do banco de dados: ");
}

QString EngineText::labelled(const QString &message)
{
    return message.contains(label()) ? message : label() + message;
}
