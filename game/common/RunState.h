#pragma once
// Values the shell keeps for one run of the engine: what would be process-wide state in the game,
// made fresh with every engine so that tests and restarts start from a clean slate.

#include <map>
#include <memory>
#include <typeindex>

#include "engine/core/Engine.h"

namespace ringfall {

/// Holds one value of each state type for the running engine.
class RunState : public rf::EngineSystem {
public:
    /// The value of type T for this run, made with its defaults on first use. Without a running
    /// engine a process-wide fallback is used.
    template <class T>
    static T& Of() {
        auto& slot = Slots()[std::type_index(typeid(T))];
        if (!slot) slot = std::make_shared<T>();
        return *std::static_pointer_cast<T>(slot);
    }

private:
    static std::map<std::type_index, std::shared_ptr<void>>& Slots();
    std::map<std::type_index, std::shared_ptr<void>> slots_;
};

}  // namespace ringfall
