#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// A database file damaged as a failing disk or a copy gone wrong leaves it, for the tests of
// what the user is told then: the bytes of a closed database file, and the pages to spoil found
// in them as the engine lays them out (the page size in the header page, a data page of a
// table by its type and relation number).
class DatabaseFileDamage
{
public:
    // Reads the file; the database must not be attached by anyone.
    explicit DatabaseFileDamage(const QString &databasePath);

    bool isRead() const { return !m_bytes.isEmpty(); }
    // The data pages of the table (its rows), found through the table's relation number; asked
    // before any damage is done, which it discards.
    QList<qsizetype> dataPagesOf(const QString &table);

    // 64 bytes of 0xA5 over the start of each page: its header no longer reads as a page's.
    void overwritePageStarts(const QList<qsizetype> &pages);
    // 32 bytes of a fixed random sequence over the packed columns of the first row of each data
    // page (its header left whole).
    void scrambleRows(const QList<qsizetype> &pages);
    // The on-disk structure version of the header page (12 for this engine).
    void setStructureVersion(int major);

    // Writes the damaged bytes over the file; false when it could not.
    bool save() const;

private:
    void read();
    qsizetype pageSize() const;

    QString m_path;
    QByteArray m_bytes;
};
