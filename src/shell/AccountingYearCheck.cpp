#include "AccountingYearCheck.h"

#include "shell/AccountingDatabase.h"

namespace {
const QChar messageLineBreak = u'\r';
} // namespace

QString AccountingYearCheck::mismatch(const QString &databaseYear, const QString &settingsYear,
                                      const QString &database, const QString &setting)
{
    const QString held = databaseYear.trimmed();
    const QString configured = settingsYear.trimmed();
    if (held.isEmpty() || configured.isEmpty() || held == configured)
        return QString();
    return QStringLiteral("A Base de Dados %1 é do exercício %2, mas o sistema está configurado "
                          "para o exercício %3 (%4).")
                   .arg(AccountingDatabase::displayPath(database), held, configured, setting)
           + messageLineBreak
           + QStringLiteral("Nada foi lido nem gravado. Coloque na pasta do exercício %1 a base "
                            "desse exercício, ou corrija a chave Ano.")
                     .arg(configured)
           + messageLineBreak;
}
