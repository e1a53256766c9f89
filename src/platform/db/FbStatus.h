#pragma once

// Internal to platform/db: the one status wrapper through which every Firebird call is checked.

#include <firebird/Interface.h>

namespace FbApi {

Firebird::IMaster *master();
Firebird::IUtil *util();

// Passed to every call of the Firebird OO API; a failed call throws DatabaseError carrying the
// formatted server text, the SQLCODE and the GDS codes of the status vector.
class StatusWrapper : public Firebird::BaseStatusWrapper<StatusWrapper>
{
public:
    StatusWrapper();
    ~StatusWrapper();
    StatusWrapper(const StatusWrapper &) = delete;
    StatusWrapper &operator=(const StatusWrapper &) = delete;

    static void checkException(StatusWrapper *status);

private:
    [[noreturn]] void throwDatabaseError();
};

} // namespace FbApi
