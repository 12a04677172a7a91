#pragma once
// Fast component lookups for the interface's per-frame walks.

#include "engine/core/GameObject.h"

namespace rf {

/// The first component of exactly class T (a final class) on an object, or nullptr. It compares
/// class records instead of casting, which the per-frame walks over many objects need.
template <class T>
T* FindExact(const GameObject& object) {
    static_assert(std::is_final_v<T>, "FindExact finds final classes only");
    const ComponentClass* cls = &ClassOf<T>();
    for (const auto& c : object.Components()) {
        if (&c->Class() == cls) return static_cast<T*>(c.get());
    }
    return nullptr;
}

}  // namespace rf
