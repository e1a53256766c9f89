#pragma once

// Internal to platform/db: the input message of a statement built from bound Values.

#include "platform/db/FbRef.h"
#include "platform/db/Value.h"

#include <firebird/Interface.h>

#include <vector>

// Each value travels in its own type (a Decimal as a scaled BIGINT, a text as Windows-1252
// VARCHAR, ...) and the server converts it to the parameter's type, so no value is ever
// rounded through a double or spliced into the SQL text. Nulls keep the parameter's type.
class ParameterWriter
{
public:
    ParameterWriter(Firebird::IMessageMetadata *described, const std::vector<Value> &values,
                    Firebird::IAttachment *attachment, Firebird::ITransaction *transaction);

    Firebird::IMessageMetadata *metadata() const { return m_metadata.get(); }
    unsigned char *buffer() { return m_buffer.empty() ? nullptr : m_buffer.data(); }

private:
    struct Layout
    {
        unsigned type;
        int subType;
        int scale;
        unsigned length;
        unsigned charSet;
    };

    static Layout layoutFor(const Value &value, const Layout &described);
    void write(unsigned index, const Value &value, const Layout &layout);
    ISC_QUAD createBlob(const QByteArray &bytes);

    Firebird::IAttachment *m_attachment;
    Firebird::ITransaction *m_transaction;
    FbApi::FbRef<Firebird::IMessageMetadata> m_metadata;
    std::vector<unsigned char> m_buffer;
};
