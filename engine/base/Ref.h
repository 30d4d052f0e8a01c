#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <type_traits>
#include <utility>

namespace eng {

// Base of every shared engine object: an intrusive reference count.
// Objects start with a count of zero; the first Ptr that takes them owns them.
class Ref {
public:
    Ref() = default;
    Ref(const Ref&) : _refCount(0) {}
    Ref& operator=(const Ref&) { return *this; }
    virtual ~Ref() = default;

    void retain() const { ++_refCount; }
    void release() const
    {
        if (--_refCount == 0) {
            delete this;
        }
    }
    std::uint32_t getReferenceCount() const { return _refCount; }

private:
    mutable std::uint32_t _refCount = 0;
};

// Strong pointer to a Ref-derived object.
template <typename T>
class Ptr {
public:
    Ptr() = default;
    Ptr(std::nullptr_t) {}
    Ptr(T* p) : _p(p) { retainIt(); }
    Ptr(const Ptr& o) : _p(o._p) { retainIt(); }
    Ptr(Ptr&& o) noexcept : _p(std::exchange(o._p, nullptr)) {}
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ptr(const Ptr<U>& o) : _p(o.get())
    {
        retainIt();
    }
    ~Ptr() { releaseIt(); }

    Ptr& operator=(const Ptr& o)
    {
        Ptr(o).swap(*this);
        return *this;
    }
    Ptr& operator=(Ptr&& o) noexcept
    {
        Ptr(std::move(o)).swap(*this);
        return *this;
    }
    Ptr& operator=(T* p)
    {
        Ptr(p).swap(*this);
        return *this;
    }
    Ptr& operator=(std::nullptr_t)
    {
        reset();
        return *this;
    }

    void reset() { Ptr().swap(*this); }
    void swap(Ptr& o) noexcept { std::swap(_p, o._p); }

    T* get() const { return _p; }
    T* operator->() const { return _p; }
    T& operator*() const { return *_p; }
    explicit operator bool() const { return _p != nullptr; }
    operator T*() const { return _p; }

private:
    void retainIt()
    {
        if (_p) {
            _p->retain();
        }
    }
    void releaseIt()
    {
        if (_p) {
            _p->release();
        }
    }

    T* _p = nullptr;
};

template <typename T, typename... Args>
Ptr<T> makePtr(Args&&... args)
{
    return Ptr<T>(new T(std::forward<Args>(args)...));
}

// Casts keep the count right: the result is another strong pointer.
template <typename T, typename U>
Ptr<T> dynamicPtrCast(const Ptr<U>& p)
{
    return Ptr<T>(dynamic_cast<T*>(p.get()));
}

// The usual two-step construction: allocate, init(), null when init fails.
template <typename T, typename... Args>
Ptr<T> createWithInit(Args&&... args)
{
    Ptr<T> p(new T());
    if (!p->init(std::forward<Args>(args)...)) {
        return nullptr;
    }
    return p;
}

} // namespace eng

template <typename T>
struct std::hash<eng::Ptr<T>> {
    std::size_t operator()(const eng::Ptr<T>& p) const noexcept { return std::hash<T*>()(p.get()); }
};
