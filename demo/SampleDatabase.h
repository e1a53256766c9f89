#pragma once

#include "SampleScale.h"

#include <QString>

class Connection;

// The sample municipality's accounting database: created from the shared schema, filled with the
// fixed rows of municipality.sql and with the entities, groups, logo and lock dates that the
// scale asks for. The database file is created anew; the caller removes an older one first.
class SampleDatabase
{
public:
    SampleDatabase(const QString &schemaScript, const QString &dataScript);

    // Creates and fills the database file at path; returns the accounting year it holds.
    QString create(const QString &path, const SampleScale &scale) const;

private:
    static void insertEntities(Connection &connection, const SampleScale &scale,
                               const QString &year);
    static void insertGroupMembers(Connection &connection, int entities);
    static void insertLogo(Connection &connection);
    static QString readYear(Connection &connection);

    QString m_schemaScript;
    QString m_dataScript;
};
