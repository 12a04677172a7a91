/*
 * Runs item cool-downs against the UTC clock, so they go on elapsing while the game is closed.
 * Awake claims the single-instance slot and loads each listed processor's stored record. From then
 * on Update gathers frame time and calls Tick, which compares the clock with the end of every
 * running processor. Starting and finishing a cool-down both write its record to the store at
 * once.
 */
#include "game/gameplay/ItemCooldowns.h"

#include <memory>

#include "engine/core/Core.h"
#include "engine/storage/Prefs.h"
#include "game/common/JsonHelper.h"
#include "game/common/ProfilePrefs.h"

namespace ringfall {

namespace {
constexpr const char* kKeyPrefix = "CDProcessor_";

rf::Ref<ItemCDManager>& InstanceRef() {
    static rf::Ref<ItemCDManager> instance;
    return instance;
}
}  // namespace

RF_COMPONENT(ItemCDProcessor) {
    t.Field("StartTicks", &ItemCDProcessor::StartTicks);
    t.Field("EndTicks", &ItemCDProcessor::EndTicks);
    t.Field("Ticking", &ItemCDProcessor::Ticking);
}

RF_COMPONENT(ItemCDManager) {
    t.Field("processorList", &ItemCDManager::processorList);
    t.Field("TimerInterval", &ItemCDManager::TimerInterval);
}

ItemCDManager* ItemCDManager::Instance() {
    return InstanceRef().Get();
}

long long ItemCDManager::UtcNowTicks() {
    auto since = rf::WallClock::Now().time_since_epoch();
    // A tick is 100 ns: one second past the Unix epoch is 1,000,000,000 ns, which adds 10,000,000
    // ticks.
    return rf::DateTime::UnixEpochTicks +
           std::chrono::duration_cast<std::chrono::nanoseconds>(since).count() / 100;
}

std::string ItemCDManager::GetProcessorKey(const ItemCDProcessor& p) {
    return SaveProfile::ScopedKey(kKeyPrefix + p.GetProcessorId());
}

void ItemCDManager::Awake() {
    // A second manager must leave before LoadAll, or it would overwrite processor state from the
    // store.
    if (InstanceRef()) {
        rf::Log::Info("New Instance Of ItemCDManager Was Destroyed");
        rf::Destroy(&GetGameObject());
        return;
    }
    InstanceRef() = rf::Ref<ItemCDManager>(this);
    rf::DontDestroyOnLoad(GetGameObject());
    LoadAll();
}

void ItemCDManager::OnDestroy() {
    // The check keeps a rejected duplicate from clearing the slot of the live manager when it is
    // destroyed.
    if (InstanceRef().Get() == this) InstanceRef().Reset();
}

void ItemCDManager::LoadAll() {
    for (auto& ref : processorList)
        if (ItemCDProcessor* p = ref.Get()) LoadProcessor(*p);
}

std::string ItemCDManager::ProcessorJson(const ItemCDProcessor& p) {
    // Every registered field, a subclass's own too, so that loading finds what it reads.
    return JsonHelper::Serialize(p, true);
}

bool ItemCDManager::LoadProcessor(ItemCDProcessor& p) {
    std::string key = GetProcessorKey(p);
    std::string text = rf::Prefs::GetString(key, "");
    if (text.empty()) return false;
    auto parsed = rf::json::TryParse(text);
    if (!parsed || !parsed->is_object()) {
        rf::Log::Warning("Cool-down state under '{0}' does not read; the scene's values stand",
                         key);
        return false;
    }
    // The whole record is read into a copy of the processor and applied only once all of it
    // read, so a bad member anywhere leaves every field as the scene set it.
    const rf::ComponentClass& cls = p.Class();
    if (!cls.create) {
        rf::Log::Warning("Cool-down state under '{0}' cannot be staged; the scene's values stand",
                         key);
        return false;
    }
    std::unique_ptr<rf::Component> staged = cls.create();
    rf::CloneContext same;
    // Seeding the copy with the current values means a field the record lacks comes back unchanged
    // in the final copy.
    cls.ForEachField([&](const rf::FieldInfo& f) { f.copy(staged.get(), &p, same); });
    try {
        rf::LoadContext ctx(key);
        // Keys that match no registered field are skipped, so a record with extra members still
        // loads.
        for (auto it = parsed->begin(); it != parsed->end(); ++it)
            if (const rf::FieldInfo* f = cls.FindField(it.key()))
                f->read(staged.get(), it.value(), ctx);
    } catch (const std::exception& e) {
        rf::Log::Warning(
            "Cool-down state under '{0}' does not read ({1}); the scene's values stand", key,
            e.what());
        return false;
    }
    cls.ForEachField([&](const rf::FieldInfo& f) { f.copy(&p, staged.get(), same); });
    return true;
}

void ItemCDManager::SaveProcessor(ItemCDProcessor& p) {
    rf::Prefs::SetString(GetProcessorKey(p), ProcessorJson(p));
    rf::Prefs::Save();
}

void ItemCDManager::Start(ItemCDProcessor& p, std::chrono::nanoseconds duration) {
    p.Ticking = true;
    p.StartTicks = UtcNowTicks();
    // The end is derived from the stored start, not a second clock reading: 5 s is 5,000,000,000
    // ns, or 50,000,000 ticks. A zero duration finishes at the next Tick.
    p.EndTicks = p.StartTicks + duration.count() / 100;
    SaveProcessor(p);
}

void ItemCDManager::Update() {
    accumulated_ += rf::Time::Delta();
    if (TimerInterval <= accumulated_) {
        // The overshoot is dropped, so with an interval of 0.2 a frame of 0.5 s causes one check,
        // not two. Cool-downs lose no accuracy, since Tick reads the clock.
        accumulated_ = 0;
        Tick();
    }
}

void ItemCDManager::Tick() {
    const long long now = UtcNowTicks();
    for (auto& ref : processorList) {
        ItemCDProcessor* p = ref.Get();
        if (!p || !p->Ticking) continue;
        if (now < p->EndTicks) {
            p->OnProcessTicking();
        } else {
            // Cleared before the callback so that OnProcessFinished can start the same processor
            // again. Saving comes last and so stores whatever the callback left. A cool-down that
            // ran out while the game was closed also ends here, on the first Tick after loading.
            p->Ticking = false;
            p->OnProcessFinished();
            SaveProcessor(*p);
        }
    }
}

}  // namespace ringfall
