#pragma once

// Internal to platform/db: a query holding Firebird objects that belong to a connection's
// attachment or its explicit transaction; the connection tells it before those end.
class AttachmentUser
{
public:
    // The explicit transaction is about to end: close what runs inside it.
    virtual void transactionEnding() = 0;
    // The attachment is about to close: drop every object taken from it.
    virtual void attachmentClosing() = 0;

protected:
    ~AttachmentUser() = default;
};
