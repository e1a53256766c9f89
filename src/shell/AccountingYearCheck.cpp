#include "AccountingYearCheck.h"

#include "shell/AccountingDatabase.h"
#include "shell/AccountingYear.h"

#include "platform/db/Connection.h"

namespace {
const QChar messageLineBreak = u'\r';
} // namespace

AccountingYearCheck::AccountingYearCheck(const QString &expectedYear, const QString &setting,
                                         Database database)
    : m_expectedYear(expectedYear.trimmed())
    , m_setting(setting)
    , m_database(database)
{ }

QString AccountingYearCheck::refusal(Connection &connection) const
{
    if (m_expectedYear.isEmpty())
        return QString();
    return mismatch(AccountingYear::read(connection), connection.parameters().database);
}

QString AccountingYearCheck::mismatch(const QString &databaseYear, const QString &database) const
{
    const QString held = databaseYear.trimmed();
    if (held.isEmpty() || m_expectedYear.isEmpty() || held == m_expectedYear)
        return QString();
    const QString shown = AccountingDatabase::displayPath(database);
    if (m_database == Database::PreviousYear)
        return QStringLiteral("A Base de Dados do ano anterior %1 é do exercício %2, mas deveria "
                              "ser do exercício %3, o anterior ao configurado (%4).")
                       .arg(shown, held, m_expectedYear, m_setting)
               + messageLineBreak
               + QStringLiteral("Nada foi lido dela. Coloque na pasta do exercício %1 a base "
                                "desse exercício.")
                         .arg(m_expectedYear)
               + messageLineBreak;
    return QStringLiteral("A Base de Dados %1 é do exercício %2, mas o sistema está configurado "
                          "para o exercício %3 (%4).")
                   .arg(shown, held, m_expectedYear, m_setting)
           + messageLineBreak
           + QStringLiteral("Nada foi lido nem gravado. Coloque na pasta do exercício %1 a base "
                            "desse exercício, ou corrija a chave Ano.")
                     .arg(m_expectedYear)
           + messageLineBreak;
}
