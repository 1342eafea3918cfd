// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <utility>

namespace engine {

template <typename T>
class RefPtr;

// Takes over the one reference a new object starts with (`adopt(new Image())`): the RefPtr
// owns it without retaining again. An object from create(...) is autoreleased instead: hold
// it with a plain RefPtr, which retains.
template <typename T>
RefPtr<T> adopt(T* object);

// Owning pointer to a Ref-counted object: retains what it holds, releases it when reset or
// destroyed. Use it for members that must keep an engine object alive. It never turns into a
// raw pointer by itself (so `delete` on it does not compile): ask with get().
template <typename T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(std::nullptr_t) {}
    // Retains p (may be null).
    RefPtr(T* p) : ptr_(p) { if (ptr_) ptr_->retain(); }
    RefPtr(const RefPtr& other) : RefPtr(other.ptr_) {}
    RefPtr(RefPtr&& other) noexcept : ptr_(other.ptr_) { other.ptr_ = nullptr; }
    ~RefPtr() { if (ptr_) ptr_->release(); }

    RefPtr& operator=(const RefPtr& other) { reset(other.ptr_); return *this; }
    RefPtr& operator=(RefPtr&& other) noexcept {
        if (this != &other) {
            T* old = ptr_;
            ptr_ = other.ptr_;
            other.ptr_ = nullptr;
            if (old) old->release();
        }
        return *this;
    }
    RefPtr& operator=(T* p) { reset(p); return *this; }

    // Retains p, then releases what was held.
    void reset(T* p = nullptr) {
        if (p) p->retain();
        T* old = ptr_;
        ptr_ = p;
        if (old) old->release();
    }

    T* get() const { return ptr_; }
    T* operator->() const { return ptr_; }
    T& operator*() const { return *ptr_; }
    explicit operator bool() const { return ptr_ != nullptr; }

    friend bool operator==(const RefPtr& a, const RefPtr& b) { return a.ptr_ == b.ptr_; }
    friend bool operator!=(const RefPtr& a, const RefPtr& b) { return a.ptr_ != b.ptr_; }
    friend bool operator==(const RefPtr& a, const T* b) { return a.ptr_ == b; }
    friend bool operator!=(const RefPtr& a, const T* b) { return a.ptr_ != b; }
    friend bool operator==(const T* a, const RefPtr& b) { return a == b.ptr_; }
    friend bool operator!=(const T* a, const RefPtr& b) { return a != b.ptr_; }
    friend bool operator==(const RefPtr& a, std::nullptr_t) { return a.ptr_ == nullptr; }
    friend bool operator!=(const RefPtr& a, std::nullptr_t) { return a.ptr_ != nullptr; }

private:
    template <typename U>
    friend RefPtr<U> adopt(U* object);
    struct Adopting {};
    RefPtr(T* p, Adopting) : ptr_(p) {}

    T* ptr_ = nullptr;
};

template <typename T>
RefPtr<T> adopt(T* object) {
    return RefPtr<T>(object, typename RefPtr<T>::Adopting{});
}

}  // namespace engine
