#pragma once

#include <QString>

// The one label that introduces the database engine's own text in a message, so that the
// program's own words never follow it and it appears once.
namespace EngineText {

// "Mensagem do banco de dados: "
QString label();
// The error's message after the label; a message that already holds it (the program's
// explanation of the error, then the label and the engine's text) stays as it is.
QString labelled(const QString &message);

} // namespace EngineText
