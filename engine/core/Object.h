#pragma once
// Base of every engine object, and handles that read empty once their object is destroyed.

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace rf {

/// Shared liveness record of one object; handles keep it alive after the object is gone.
struct LifeBlock {
    bool alive = true;
};

/// Thrown when code dereferences a handle whose object is gone.
class MissingReferenceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Base of game objects and components: an instance id and a liveness record.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    /// Unique id of this object within the process.
    std::uint64_t InstanceId() const { return id_; }
    /// Liveness record shared with handles.
    const std::shared_ptr<LifeBlock>& Life() const { return life_; }

private:
    std::shared_ptr<LifeBlock> life_;
    std::uint64_t id_;
};

/// A handle to an object: empty when null or once the object has been destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : life_(p ? p->Life() : nullptr), ptr_(p) {}
    Ref(T& p) : life_(p.Life()), ptr_(&p) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.Get()) {}

    /// The object, or nullptr when it is gone.
    T* Get() const { return (life_ && life_->alive) ? ptr_ : nullptr; }
    /// True while the object exists.
    explicit operator bool() const { return Get() != nullptr; }
    /// Access; throws MissingReferenceError when the object is gone.
    T* operator->() const { return Checked(); }
    T& operator*() const { return *Checked(); }
    /// Forgets the object.
    void Reset() {
        life_.reset();
        ptr_ = nullptr;
    }
    /// The raw pointer it was made from, alive or not (for identity only).
    T* Raw() const { return ptr_; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }

private:
    T* Checked() const {
        T* p = Get();
        if (!p) throw MissingReferenceError("the object behind this handle has been destroyed");
        return p;
    }
    std::shared_ptr<LifeBlock> life_;
    T* ptr_ = nullptr;
};

}  // namespace rf
