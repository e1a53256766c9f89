#include "MissingRightMessage.h"

#include "shell/AccountingDatabase.h"
#include "shell/DiretorioIni.h"
#include "shell/EngineText.h"

#include "platform/db/Connection.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Query.h"
#include "platform/ini/IniFile.h"

#include <QDebug>
#include <QHash>
#include <QMutex>
#include <QRegularExpression>
#include <QScopedValueRollback>

QString MissingRightMessage::explain(const DatabaseError &error, const QString &database)
{
    if (!error.hasGdsCode(DatabaseError::NoPermissionCode))
        return QString();
    static const QRegularExpression refusal(
            QStringLiteral("no permission for (\\S+) access to (\\S+) (\\S+)"));
    const QRegularExpressionMatch match = refusal.match(error.message());
    if (!match.hasMatch())
        return QString();
    return QStringLiteral("A conta com que o programa entra no banco de dados não tem o direito "
                          "%1 %2 da %3. Peça ao administrador do servidor de banco de dados que "
                          "conceda a essa conta os direitos do programa.")
                   .arg(rightName(match.captured(1)),
                        objectName(objectKind(match.captured(2), match.captured(3), database),
                                   match.captured(3)),
                        databaseName(database))
           + u'\n' + EngineText::label();
}

QString MissingRightMessage::rightName(const QString &access)
{
    static const std::pair<const char *, const char *> rights[]
            = {{"SELECT", "de leitura (SELECT)"},    {"INSERT", "de inclusão (INSERT)"},
               {"UPDATE", "de alteração (UPDATE)"},  {"DELETE", "de exclusão (DELETE)"},
               {"EXECUTE", "de execução (EXECUTE)"}, {"REFERENCES", "de referência (REFERENCES)"}};
    for (const auto &[engine, portuguese] : rights) {
        if (access.compare(QLatin1String(engine), Qt::CaseInsensitive) == 0)
            return QString::fromUtf8(portuguese);
    }
    return access;
}

// The engine says TABLE for a view too: the database's catalogue tells them apart, once per
// object. A catalogue that cannot be read (a refusal met while reading it among them) leaves the
// engine's word.
QString MissingRightMessage::objectKind(const QString &kind, const QString &name,
                                        const QString &database)
{
    static QMutex mutex;
    static QHash<QString, bool> views;
    thread_local bool readingCatalogue = false;
    if (kind.compare(u"TABLE", Qt::CaseInsensitive) != 0 || readingCatalogue)
        return kind;
    const QString key = database + u'|' + name;
    {
        const QMutexLocker locker(&mutex);
        if (const auto known = views.constFind(key); known != views.constEnd())
            return *known ? QStringLiteral("VIEW") : kind;
    }
    const QScopedValueRollback reading(readingCatalogue, true);
    try {
        const bool view = isView(database, name);
        const QMutexLocker locker(&mutex);
        views.insert(key, view);
        return view ? QStringLiteral("VIEW") : kind;
    } catch (const std::exception &error) {
        qWarning() << "The kind of" << name << "was not read:" << error.what();
        return kind;
    }
}

// On a connection of its own: the statement that met the refusal may be in a transaction that
// can no longer run statements.
bool MissingRightMessage::isView(const QString &database, const QString &name)
{
    Connection catalogue(AccountingDatabase::parameters(database));
    Query query(catalogue, QStringLiteral("select count(*) from RDB$RELATIONS where "
                                          "RDB$RELATION_NAME = ? and RDB$VIEW_BLR is not null"));
    query.bind(0, name);
    query.execute();
    return query.next() && query.value(0).toInt() > 0;
}

QString MissingRightMessage::objectName(const QString &kind, const QString &name)
{
    const QString upper = kind.toUpper();
    if (upper == u"PROCEDURE")
        return QStringLiteral("sobre o procedimento ") + name;
    if (upper == u"VIEW")
        return QStringLiteral("sobre a visão ") + name;
    if (upper == u"TABLE")
        return QStringLiteral("sobre a tabela ") + name;
    return QStringLiteral("sobre ") + kind + u' ' + name;
}

// The year's databases are VESKA<year>.FDB: the one of the year in force (key Ano of VESKA.INI)
// or of the year before; the chart of accounts is TCE_PCASP.FDB.
QString MissingRightMessage::databaseName(const QString &database)
{
    const QString shown = AccountingDatabase::displayPath(database);
    static const QRegularExpression yearFile(QStringLiteral("VESKA(\\d{4})\\.FDB$"),
                                             QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch year = yearFile.match(database);
    if (!year.hasMatch()) {
        if (database.endsWith(QStringLiteral("TCE_PCASP.FDB"), Qt::CaseInsensitive))
            return QStringLiteral("Base de Dados do plano de contas ") + shown;
        return QStringLiteral("Base de Dados ") + shown;
    }
    const int inForce
            = IniFile(DiretorioIni(QStringLiteral("VESKA.INI"), false)
                      + QStringLiteral("VESKA.INI"))
                      .ReadString(QStringLiteral("VESKA"), QStringLiteral("Ano"), QString())
                      .trimmed()
                      .toInt();
    const int fileYear = year.captured(1).toInt();
    const QString which = fileYear == inForce - 1 ? QStringLiteral("do exercício anterior")
                                                  : QStringLiteral("do exercício");
    return QStringLiteral("Base de Dados %1 %2 (%3)").arg(which, year.captured(1), shown);
}
