#pragma once

#include <memory>

namespace cw {

// Shared by everything the game can destroy: a handle keeps only a weak reference to it.
class Lifetime {
public:
    Lifetime() : token_(std::make_shared<char>(0)) {}
    Lifetime(const Lifetime&) : Lifetime() {}
    Lifetime& operator=(const Lifetime&) { return *this; }
    const std::weak_ptr<char> Token() const { return token_; }

private:
    std::shared_ptr<char> token_;
};

// A reference to a game object or component that reads empty once its target is destroyed.
// Hold these (never raw pointers) across frames.
template <typename T> class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* target) {
        if (target) {
            ptr_ = target;
            life_ = target->LifeToken();
        }
    }
    template <typename U> Handle(const Handle<U>& other) : ptr_(other.ptr_), life_(other.life_) {}

    T* Get() const { return life_.expired() ? nullptr : ptr_; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Handle& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }
    void Reset() { *this = Handle(); }

private:
    template <typename U> friend class Handle;
    T* ptr_ = nullptr;
    std::weak_ptr<char> life_;
};

} // namespace cw
