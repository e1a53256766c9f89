#pragma once

// Internal to platform/db: owning handles for Firebird interface objects.

#include <memory>
#include <utility>

namespace FbApi {

// Holds one reference of a reference-counted Firebird object (attachment, transaction,
// statement, result set, metadata, blob) and releases it when it goes. Calls that end the
// object (commit, rollback, close, detach, free) release it themselves when they succeed;
// forget() then drops the pointer without a second release.
template<typename T>
class FbRef
{
public:
    FbRef() = default;
    explicit FbRef(T *object)
        : m_object(object)
    { }
    ~FbRef() { reset(); }

    FbRef(FbRef &&other) noexcept
        : m_object(std::exchange(other.m_object, nullptr))
    { }
    FbRef &operator=(FbRef &&other) noexcept
    {
        if (this != &other)
            reset(std::exchange(other.m_object, nullptr));
        return *this;
    }
    FbRef(const FbRef &) = delete;
    FbRef &operator=(const FbRef &) = delete;

    T *get() const { return m_object; }
    T *operator->() const { return m_object; }
    explicit operator bool() const { return m_object != nullptr; }

    void reset(T *object = nullptr)
    {
        if (m_object)
            m_object->release();
        m_object = object;
    }
    void forget() { m_object = nullptr; }

private:
    T *m_object = nullptr;
};

// Owns a disposable Firebird object (parameter-block builder, status).
struct FbDisposer
{
    template<typename T>
    void operator()(T *object) const
    {
        object->dispose();
    }
};

template<typename T>
using FbUniquePtr = std::unique_ptr<T, FbDisposer>;

} // namespace FbApi
