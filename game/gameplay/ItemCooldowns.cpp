#include "game/gameplay/ItemCooldowns.h"

#include "engine/core/Core.h"
#include "engine/storage/Prefs.h"
#include "game/app/JsonHelper.h"
#include "game/gameplay/ProfilePrefs.h"

namespace ringfall {

namespace {
constexpr const char* kKeyPrefix = "CDProcessor_";
constexpr long long kUnixEpochTicks = 621355968000000000LL;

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
    return kUnixEpochTicks +
           std::chrono::duration_cast<std::chrono::nanoseconds>(since).count() / 100;
}

std::string ItemCDManager::GetProcessorKey(const ItemCDProcessor& p) {
    return SaveProfile::ScopedKey(kKeyPrefix + p.GetProcessorId());
}

void ItemCDManager::Awake() {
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
    // Read into copies first so a bad member leaves the processor as the scene set it.
    long long start = p.StartTicks, end = p.EndTicks;
    bool ticking = p.Ticking;
    try {
        if (auto* v = rf::json::Find(*parsed, "StartTicks", key))
            start = rf::json::AsInt64(*v, "StartTicks");
        if (auto* v = rf::json::Find(*parsed, "EndTicks", key))
            end = rf::json::AsInt64(*v, "EndTicks");
        if (auto* v = rf::json::Find(*parsed, "Ticking", key))
            ticking = rf::json::AsBool(*v, "Ticking");
        rf::LoadContext ctx(key);
        for (auto it = parsed->begin(); it != parsed->end(); ++it) {
            if (it.key() == "StartTicks" || it.key() == "EndTicks" || it.key() == "Ticking")
                continue;
            if (const rf::FieldInfo* f = p.Class().FindField(it.key()))
                f->read(static_cast<rf::Component*>(&p), it.value(), ctx);
        }
    } catch (const std::exception& e) {
        rf::Log::Warning(
            "Cool-down state under '{0}' does not read ({1}); the scene's values stand", key,
            e.what());
        return false;
    }
    p.StartTicks = start;
    p.EndTicks = end;
    p.Ticking = ticking;
    return true;
}

void ItemCDManager::SaveProcessor(ItemCDProcessor& p) {
    rf::Prefs::SetString(GetProcessorKey(p), ProcessorJson(p));
    rf::Prefs::Save();
}

void ItemCDManager::Start(ItemCDProcessor& p, std::chrono::nanoseconds duration) {
    p.Ticking = true;
    p.StartTicks = UtcNowTicks();
    p.EndTicks = p.StartTicks + duration.count() / 100;
    SaveProcessor(p);
}

void ItemCDManager::Update() {
    accumulated_ += rf::Time::Delta();
    if (TimerInterval <= accumulated_) {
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
            p->Ticking = false;
            p->OnProcessFinished();
            SaveProcessor(*p);
        }
    }
}

}  // namespace ringfall
