#pragma once

// Internal to platform/db: turns the rows of a statement's output message into Values.

#include "platform/db/ColumnInfo.h"
#include "platform/db/Value.h"

#include <firebird/Interface.h>

#include <QSet>

#include <vector>

class RowReader
{
public:
    explicit RowReader(Firebird::IMessageMetadata *metadata);

    const std::vector<ColumnInfo> &columns() const { return m_columns; }
    bool readsRelations() const;
    // A selectable procedure reports itself as the relation of its outputs; those columns do
    // not come from a table.
    void markProcedureOutputs(const QSet<QString> &procedureNames);
    unsigned messageLength() const { return m_messageLength; }

    // Column `column` of the row in `message`; blobs are read whole through the attachment
    // within the transaction the row was fetched in.
    Value value(const unsigned char *message, int column, Firebird::IAttachment *attachment,
                Firebird::ITransaction *transaction) const;

    // Typed reads straight from the message, for a column known not to be null and of the kind
    // named. An integer column (SMALLINT, INTEGER, BIGINT, NUMERIC or DECIMAL) as its stored
    // integer, a NUMERIC or DECIMAL one as its exact value:
    bool isNull(const unsigned char *message, int column) const;
    qint64 integer(const unsigned char *message, int column) const;
    Decimal decimal(const unsigned char *message, int column) const;
    // A DATE column.
    QDate date(const unsigned char *message, int column) const;
    // A CHAR or VARCHAR column decoded; OCTETS bytes are read as Windows-1252.
    QString text(const unsigned char *message, int column) const;

private:
    struct Slot
    {
        unsigned type = 0;
        int subType = 0;
        int scale = 0;
        unsigned length = 0;
        unsigned charSet = 0;
        unsigned offset = 0;
        unsigned nullOffset = 0;
    };

    static ColumnInfo describe(Firebird::IMessageMetadata *metadata, unsigned index,
                               const Slot &slot);
    static QByteArrayView textBytes(const unsigned char *data, const Slot &slot);
    static QString decodedText(QByteArrayView bytes, unsigned charSet);
    static Value textValue(QByteArrayView bytes, unsigned charSet);
    static qint64 storedInteger(const unsigned char *data, const Slot &slot);
    static Value number(const unsigned char *data, const Slot &slot);
    static QByteArray readBlob(const ISC_QUAD &blobId, Firebird::IAttachment *attachment,
                               Firebird::ITransaction *transaction);

    std::vector<Slot> m_slots;
    std::vector<ColumnInfo> m_columns;
    unsigned m_messageLength = 0;
};
