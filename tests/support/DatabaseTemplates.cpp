#include "DatabaseTemplates.h"

#include "platform/db/Connection.h"
#include "platform/db/ScriptRunner.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>

#include <memory>

namespace {

QString newTemplatePath()
{
    static const auto folder = std::make_unique<QTemporaryDir>(
            QDir::tempPath() + QStringLiteral("/zobria-templates-XXXXXX"));
    static int count = 0;
    return folder->filePath(QStringLiteral("TEMPLATE%1.FDB").arg(++count));
}

QString buildTemplate(const QStringList &scripts, ConnectionParameters parameters)
{
    parameters.database = newTemplatePath();
    Connection connection(parameters);
    DatabaseCreateOptions options;
    options.forcedWrites = ForcedWrites::Off;
    connection.createDatabase(options);
    ScriptRunner runner(connection);
    for (const QString &script : scripts)
        runner.runFile(script);
    return parameters.database;
}

// The template of a script list, built on first use. The connection that built it has detached
// by the time it is copied, so the file is complete and closed.
QString templateFor(const QStringList &scripts, const ConnectionParameters &parameters)
{
    static QHash<QString, QString> templates;
    const QString key = parameters.user + u'\n' + scripts.join(u'\n');
    auto found = templates.constFind(key);
    if (found == templates.cend())
        found = templates.insert(key, buildTemplate(scripts, parameters));
    return *found;
}

} // namespace

void DatabaseTemplates::create(const QString &path, const QStringList &scripts,
                               const ConnectionParameters &parameters)
{
    const QString source = templateFor(scripts, parameters);
    if (!QFile::copy(source, path))
        qFatal("Cannot copy the fixture database %s to %s", qPrintable(source), qPrintable(path));
}
