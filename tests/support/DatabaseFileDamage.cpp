#include "DatabaseFileDamage.h"

#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "shell/AccountingDatabase.h"

#include <QFile>
#include <QRandomGenerator>
#include <QtEndian>

namespace {

// The header page: its page size at byte 16, its structure version at byte 18 with the flag of
// this engine's family. A data page: its type byte 5 first, its relation number at byte 20.
constexpr qsizetype pageSizeAt = 16;
constexpr qsizetype structureVersionAt = 18;
constexpr quint16 engineFamilyFlag = 0x8000;
constexpr char dataPageType = 5;
constexpr qsizetype relationAt = 20;
// The first entry of a data page's row directory: where its first row is stored in the page.
constexpr qsizetype rowsAt = 24;
// A row's header (its transaction, its older version, its format) before its packed columns.
constexpr qsizetype rowHeaderSize = 16;

int relationNumber(const QString &databasePath, const QString &table)
{
    Connection connection(AccountingDatabase::parameters(databasePath));
    Query query(connection, QStringLiteral("select RDB$RELATION_ID from RDB$RELATIONS "
                                           "where RDB$RELATION_NAME = ?"));
    query.bind(0, table);
    query.execute();
    return query.next() ? int(query.value(0).toInt64()) : -1;
}

} // namespace

DatabaseFileDamage::DatabaseFileDamage(const QString &databasePath)
    : m_path(databasePath)
{
    read();
}

// Attaching to the database to ask for the relation number changes its header page: the file is
// read again after it.
QList<qsizetype> DatabaseFileDamage::dataPagesOf(const QString &table)
{
    const int relation = relationNumber(m_path, table);
    read();
    QList<qsizetype> pages;
    const qsizetype size = pageSize();
    for (qsizetype page = 1; size > 0 && (page + 1) * size <= m_bytes.size(); ++page) {
        const char *start = m_bytes.constData() + page * size;
        if (start[0] == dataPageType && qFromLittleEndian<quint16>(start + relationAt) == relation)
            pages << page;
    }
    return pages;
}

void DatabaseFileDamage::overwritePageStarts(const QList<qsizetype> &pages)
{
    for (const qsizetype page : pages)
        m_bytes.replace(page * pageSize(), 64, QByteArray(64, char(0xA5)));
}

void DatabaseFileDamage::scrambleRows(const QList<qsizetype> &pages)
{
    QRandomGenerator random(82);
    for (const qsizetype page : pages) {
        QByteArray noise(32, '\0');
        for (char &byte : noise)
            byte = char(random.bounded(256));
        const qsizetype start = page * pageSize();
        const quint16 firstRow = qFromLittleEndian<quint16>(m_bytes.constData() + start + rowsAt);
        m_bytes.replace(start + firstRow + rowHeaderSize, 32, noise);
    }
}

void DatabaseFileDamage::setStructureVersion(int major)
{
    qToLittleEndian<quint16>(quint16(engineFamilyFlag | major),
                             m_bytes.data() + structureVersionAt);
}

void DatabaseFileDamage::read()
{
    QFile file(m_path);
    m_bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool DatabaseFileDamage::save() const
{
    QFile file(m_path);
    return file.open(QIODevice::WriteOnly) && file.write(m_bytes) == m_bytes.size();
}

qsizetype DatabaseFileDamage::pageSize() const
{
    return m_bytes.size() < 20 ? 0 : qFromLittleEndian<quint16>(m_bytes.constData() + pageSizeAt);
}
