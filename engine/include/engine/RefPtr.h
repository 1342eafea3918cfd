// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <utility>

namespace engine {

// Owning pointer to a Ref-counted object: retains what it holds, releases it when reset or
// destroyed. Use it for members that must keep an engine object alive.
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
    operator T*() const { return ptr_; }

private:
    T* ptr_ = nullptr;
};

}  // namespace engine
