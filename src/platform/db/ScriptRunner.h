#pragma once

#include <QString>
#include <QStringList>

class Connection;

// Runs an SQL script of the kind isql reads: statements end with the terminator (";" until a
// "SET TERM" changes it), comments ("--" to the end of the line, "/* */") are skipped, quoted
// texts are kept whole. Each statement commits on its own unless the connection is in an
// explicit transaction. COMMIT statements are skipped: the runner never ends a transaction it
// did not begin.
class ScriptRunner
{
public:
    explicit ScriptRunner(Connection &connection);

    void run(const QString &script);
    // Reads a UTF-8 script file; throws DatabaseError when it cannot be read.
    void runFile(const QString &path);

    static QStringList statements(const QString &script);

private:
    Connection &m_connection;
};
