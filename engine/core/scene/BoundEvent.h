#pragma once
// Events with bindings written in scene files besides listeners added by code.

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/scene/Reflection.h"

namespace rf {

class GameObject;

/// One binding of a scene file: an operation sent by name to a target object.
struct EventBinding {
    Ref<GameObject> target;
    std::string method;
    Value argument;
    bool hasArgument = false;
};

/// Sends a bound operation to its target (defined with the object model).
void InvokeBinding(const EventBinding& binding, const Value& dynamicArgument);

/// An event of a component's serialized field: bindings from the file run first, then listeners.
template <class... A>
class BoundEvent {
public:
    std::vector<EventBinding> bindings;
    Event<A...> listeners;

    /// Adds a listener; returns its id.
    int AddListener(typename Event<A...>::Listener fn) { return listeners.Add(std::move(fn)); }
    /// Removes a listener by id.
    void RemoveListener(int id) { listeners.Remove(id); }
    /// Removes every listener added by code (bindings stay).
    void RemoveAllListeners() { listeners.Clear(); }
    /// Runs the bindings then the listeners.
    void Invoke(A... args) const {
        Value dynamic;
        if constexpr (sizeof...(A) == 1) dynamic = ToValue(args...);
        auto snapshot = bindings;
        for (auto& b : snapshot) InvokeBinding(b, dynamic);
        listeners.Invoke(args...);
    }

private:
    template <class X>
    static Value ToValue(const X& x) {
        if constexpr (std::is_same_v<X, bool>)
            return Value(x);
        else if constexpr (std::is_integral_v<X>)
            return Value(int(x));
        else if constexpr (std::is_floating_point_v<X>)
            return Value(float(x));
        else if constexpr (std::is_convertible_v<X, std::string>)
            return Value(std::string(x));
        else
            return Value();
    }
};

}  // namespace rf
