#pragma once
// The start-up pattern of the game's managers: one static instance, made on demand as a
// persistent object named after the class, logging "<Name> Inited" or "<Name> Was Inited"
// ("Inited" spelt so because readers of the log rely on it).

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace ringfall {

/// Makes the manager T once. `instance` is the class's static handle.
template <class T>
T& InitManager(rf::Ref<T>& instance, const std::string& name) {
    if (T* existing = instance.Get()) {
        rf::Log::Info("{0} Was Inited", name);
        return *existing;
    }
    rf::GameObject& object = rf::GameObject::Create(name);
    T& manager = object.AddComponent<T>();
    instance = rf::Ref<T>(&manager);
    rf::DontDestroyOnLoad(object);
    rf::Log::Info("{0} Inited", name);
    return manager;
}

}  // namespace ringfall
