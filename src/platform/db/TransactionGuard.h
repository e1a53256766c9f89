#pragma once

#include "platform/db/TransactionControl.h"

#include <type_traits>
#include <utility>

// Ends only the transaction it began. When the connection is already in a transaction the
// guard does nothing; otherwise it starts one, with the options given, and owes a rollback
// until commit() succeeds.
// Leaving the scope with the debt standing rolls back (a failing rollback is logged, not
// thrown). Move-only; a moved-from guard does nothing.
//
//     TransactionGuard guard(connection);
//     runUpdates(connection);
//     guard.commit();
class TransactionGuard
{
public:
    explicit TransactionGuard(TransactionControl &control,
                              const TransactionOptions &options = TransactionOptions());
    ~TransactionGuard() noexcept;

    TransactionGuard(TransactionGuard &&other) noexcept;
    TransactionGuard &operator=(TransactionGuard &&) = delete;
    TransactionGuard(const TransactionGuard &) = delete;
    TransactionGuard &operator=(const TransactionGuard &) = delete;

    void commit();
    void rollback();
    bool ownsTransaction() const { return m_owesEnd; }

private:
    TransactionControl *m_control;
    bool m_owesEnd = false;
};

// Runs work() inside a guard and commits when it returns; a throw rolls back and propagates.
template<typename Work>
decltype(auto) withTransaction(TransactionControl &control, Work &&work)
{
    TransactionGuard guard(control);
    if constexpr (std::is_void_v<decltype(std::forward<Work>(work)())>) {
        std::forward<Work>(work)();
        guard.commit();
    } else {
        decltype(auto) result = std::forward<Work>(work)();
        guard.commit();
        return result;
    }
}
