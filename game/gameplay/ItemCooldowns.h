#pragma once
// Timed cool-downs that survive restarts: processors hold their state, the manager starts them,
// checks them against the UTC clock and stores each one under a profile-scoped key.

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Json.h"
#include "engine/core/Object.h"

namespace ringfall {

/// Base of a cool-down processor; a game derives concrete ones.
class ItemCDProcessor : public rf::Component {
public:
    long long StartTicks = 0;  ///< UTC 100-ns ticks when the cool-down started
    long long EndTicks = 0;    ///< UTC 100-ns ticks when it ends
    bool Ticking = false;      ///< true while running

    /// The processor's stable id (part of its stored key).
    virtual std::string GetProcessorId() const = 0;
    /// Called at each check while running.
    virtual void OnProcessTicking() = 0;
    /// Called once when the end is reached.
    virtual void OnProcessFinished() = 0;
};

/// The manager of the scene's cool-down processors (one per process).
class ItemCDManager : public rf::Component {
public:
    std::vector<rf::Ref<ItemCDProcessor>> processorList;
    float TimerInterval = 0.2f;

    /// The live manager, or nullptr.
    static ItemCDManager* Instance();

    /// The first processor that is a T, or nullptr.
    template <class T>
    T* GetProcessor() const {
        for (auto& p : processorList)
            if (auto* t = dynamic_cast<T*>(p.Get())) return t;
        return nullptr;
    }
    /// Ticking of the first T; false when there is none.
    template <class T>
    bool IsItemOnCDTicking() const {
        T* p = GetProcessor<T>();
        return p && p->Ticking;
    }
    /// Starts the first T that is not ticking; false when none could start.
    template <class T>
    bool StartItemCD(std::chrono::nanoseconds duration) {
        for (auto& ref : processorList)
            if (auto* t = dynamic_cast<T*>(ref.Get()); t && !t->Ticking) {
                Start(*t, duration);
                return true;
            }
        return false;
    }
    /// Moves the end of the first T to its start plus the duration; false when there is none.
    template <class T>
    bool ResetCDFinishedTime(std::chrono::nanoseconds duration) {
        T* p = GetProcessor<T>();
        if (!p) return false;
        p->EndTicks = p->StartTicks + duration.count() / 100;
        SaveProcessor(*p);
        return true;
    }

    /// The stored key of a processor: scoped "CDProcessor_<id>".
    static std::string GetProcessorKey(const ItemCDProcessor& p);
    /// Loads every listed processor.
    void LoadAll();
    /// Reads a processor's stored text; false when there is none (or it does not read).
    bool LoadProcessor(ItemCDProcessor& p);
    /// Writes a processor's state and flushes the store.
    void SaveProcessor(ItemCDProcessor& p);
    /// The check: ends what is due, notifies what runs.
    void Tick();
    /// The processor's state as compact JSON text: its registered fields, a subclass's too.
    static std::string ProcessorJson(const ItemCDProcessor& p);
    /// UTC now as 100-ns ticks since 0001-01-01.
    static long long UtcNowTicks();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Start(ItemCDProcessor& p, std::chrono::nanoseconds duration);
    float accumulated_ = 0;
};

}  // namespace ringfall
