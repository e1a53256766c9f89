#pragma once

#include "SampleScale.h"

#include <QString>
#include <QStringList>

class Connection;

// The sample municipality's accounting database: created from the shared schema, filled with the
// fixed rows of the sample's scripts (dataScripts(), in the demo folder) and with the entities,
// group members, logo, lock dates, expenditure year and its journal, budget, revenue year, bank
// accounts, procurement year and general journal that the scale asks for. The database file is
// created anew; the caller removes an
// older one first.
class SampleDatabase
{
public:
    SampleDatabase(const QString &schemaScript, const QString &demoFolder);

    // The sample's own scripts, in the order they run after the schema.
    static QStringList dataScripts();

    // Creates and fills the database file at path; returns the accounting year it holds: the
    // scripts' year, or that many years before it.
    QString create(const QString &path, const SampleScale &scale, int yearsBack = 0) const;

private:
    static void insertEntities(Connection &connection, const SampleScale &scale,
                               const QString &year);
    static void insertGroupMembers(Connection &connection, int entities);
    static void insertLogo(Connection &connection);
    static void setYear(Connection &connection, int year);
    static QString readYear(Connection &connection);

    QString m_schemaScript;
    QString m_demoFolder;
};
