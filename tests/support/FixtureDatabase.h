#pragma once

#include "platform/db/Connection.h"

#include <QString>
#include <QStringList>

#include <memory>

// A fresh database file in a new temporary folder, created from tests/fixtures/schema.sql (or
// another schema) plus data scripts of tests/fixtures, forced writes off; dropped when the
// object goes. Opened through the embedded engine: no server, no password check.
class FixtureDatabase
{
public:
    explicit FixtureDatabase(const QStringList &dataScripts = {},
                             const QString &schemaScript = QStringLiteral("schema.sql"));
    ~FixtureDatabase();
    FixtureDatabase(const FixtureDatabase &) = delete;
    FixtureDatabase &operator=(const FixtureDatabase &) = delete;

    Connection &connection() { return *m_connection; }
    QString path() const { return m_path; }
    // What another connection needs to open the same file.
    ConnectionParameters parameters() const;

    // Runs SQL statements (";"-separated) on the database.
    void run(const QString &script);

    static ConnectionParameters parametersFor(const QString &databasePath);

private:
    QString m_path;
    std::unique_ptr<Connection> m_connection;
};
