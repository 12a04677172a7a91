// The collect animations of the effect manager: interface images that fly to their template.

#include <glm/geometric.hpp>

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/audiofx/AudioManager.h"
#include "game/audiofx/EffectManager.h"
#include "game/common/DelayInvoke.h"
#include "game/common/RandomExtensions.h"

namespace ringfall {

namespace {

// The pop-up of a burst, the gap between two starts, and the reference flight time.
constexpr float kPopSeconds = 0.2f;
constexpr float kStepDelay = 0.1f;
constexpr float kFlightFactor = 0.8f;
// Scatter of a burst around its start point, in units of a 600-pixel-high screen.
constexpr float kScatter = 50.0f;
constexpr float kScatterScreenHeight = 600.0f;
constexpr float kSceneItemFlight = 1.0f;
constexpr int kCoinBurstCount = 20;

// Where a template sits. A template hidden before its first layout has not been placed by its
// rectangle yet: lay it out first.
glm::vec3 PlaceOf(rf::GameObject& object) {
    if (auto* rect = object.GetComponent<rf::RectTransform>()) rect->SyncLayoutChain();
    return object.GetTransform().Position();
}

// Flies a clone to a world point and ticks on arrival, where the clone goes.
void FlyTo(rf::GameObject& clone, const glm::vec3& to, float seconds, float delay) {
    rf::Tweens::Move(clone.GetTransform(), to, seconds)
        .WithDelay(delay)
        .WhenDone([ref = rf::Ref<rf::GameObject>(clone)] {
            AudioManager::PlayTapticSelection();
            if (rf::GameObject* o = ref.Get()) rf::Destroy(o);
        });
}

}  // namespace

// The images of one burst between their pop-up and their flight.
struct EffectManager::CollectBurst {
    std::vector<rf::Ref<rf::GameObject>> clones;
    rf::Ref<rf::Transform> target;
    float flight = 0.0f;
};

float EffectManager::PlayCollectUIImageAnim(const std::string& name, const glm::vec3& startPoint,
                                            int count) {
    rf::GameObject* source = nullptr;
    if (!FindUIEffectPrefab(name, source)) return -1.0f;
    if (count > kMaxCollectImages) {
        rf::Log::Warning(kCollectCountCutWarning, count, kMaxCollectImages);
        count = kMaxCollectImages;
    }
    count = std::max(count, 0);
    const glm::vec3 q = PlaceOf(*source);
    // A template at the world origin gives no reference distance: take 1 in its place.
    const float reference = glm::length(q) > 0.0f ? glm::length(q) : 1.0f;
    auto burst = std::make_shared<CollectBurst>();
    burst->target = rf::Ref<rf::Transform>(source->GetTransform());
    burst->flight = kFlightFactor * glm::distance(startPoint, q) / reference;

    const float k = static_cast<float>(rf::Screen::Height()) / kScatterScreenHeight;
    for (int i = 0; i < count; ++i) {
        rf::GameObject& clone = rf::Instantiate(*source, source->GetTransform().Parent(), false);
        const float dx = RandomExtensions::RandomRange(-kScatter, kScatter);
        const float dy = RandomExtensions::RandomRange(-kScatter, kScatter);
        // Placed once active: a rectangle's first layout would put it back at its anchors.
        clone.SetActive(true);
        rf::Transform& t = clone.GetTransform();
        t.SetPosition({startPoint.x + dx * k, startPoint.y + dy * k, startPoint.z});
        t.SetLocalScale(glm::vec3(0.0f));
        burst->clones.emplace_back(clone);
        rf::Tweens::Scale(t, glm::vec3(1.0f), kPopSeconds);
    }
    pendingBursts_.push_back(burst);
    DelayInvoke::Run(rf::Ref<rf::Component>(*this), kPopSeconds,
                     [self = rf::Ref<EffectManager>(*this), burst] {
                         if (EffectManager* manager = self.Get()) manager->Fly(*burst);
                     });
    return burst->flight + kStepDelay * static_cast<float>(count) + kPopSeconds;
}

void EffectManager::Fly(CollectBurst& burst) {
    std::erase_if(pendingBursts_, [&burst](const auto& b) { return b.get() == &burst; });
    rf::Transform* target = burst.target.Get();
    if (target == nullptr) {
        // The template went meanwhile: there is nowhere to fly, so the images go.
        for (const auto& ref : burst.clones)
            if (rf::GameObject* o = ref.Get()) rf::Destroy(o);
        return;
    }
    const glm::vec3 to = PlaceOf(target->GetGameObject());
    for (std::size_t i = 0; i < burst.clones.size(); ++i)
        if (rf::GameObject* clone = burst.clones[i].Get())
            FlyTo(*clone, to, burst.flight, kStepDelay * static_cast<float>(i));
}

float EffectManager::PlayCollectCoinAnim(const glm::vec3& startPoint) {
    return PlayCollectUIImageAnim(kCoinImage, startPoint, kCoinBurstCount);
}

float EffectManager::PlayCollectSceneItemAnim(const std::string& name,
                                              const glm::vec3& worldPoint) {
    rf::GameObject* source = nullptr;
    if (!FindUIEffectPrefab(name, source)) return -1.0f;
    const rf::Camera* camera = rf::Camera::Main();
    if (camera == nullptr) {
        rf::Log::Warning(kNoMainCameraWarning, name);
        return -1.0f;
    }
    const glm::vec3 screen = camera->WorldToScreenPoint(worldPoint);
    rf::GameObject& clone = rf::Instantiate(*source, source->GetTransform().Parent(), false);
    // A screen-overlay interface lies in screen pixels: the container's local point of the
    // screen point is its inverse transform of that point.
    const rf::Transform& container = uiParticlesContainer->GetTransform();
    const glm::vec3 local = container.InverseTransformPoint({screen.x, screen.y, 0.0f});
    clone.SetActive(true);
    clone.GetTransform().SetLocalPosition({local.x, local.y, 0.0f});
    FlyTo(clone, PlaceOf(*source), kSceneItemFlight, 0.0f);
    return kSceneItemFlight;
}

float EffectManager::PlayCollectSceneCoinAnim(const glm::vec3& worldPoint) {
    return PlayCollectSceneItemAnim(kCoinImage, worldPoint);
}

float EffectManager::PlayCollectCoinAnimFrom(const std::string& objectName) {
    const rf::GameObject* start = rf::GameObject::Find(objectName);
    if (start == nullptr) {
        rf::Log::Warning(kNoStartObjectWarning, objectName);
        return -1.0f;
    }
    return PlayCollectCoinAnim(start->GetTransform().Position());
}

void EffectManager::OnDisable() {
    // Their fly step was a routine of this manager and will not run: the images go with it.
    for (const auto& burst : pendingBursts_)
        for (const auto& ref : burst->clones)
            if (rf::GameObject* o = ref.Get()) rf::Destroy(o);
    pendingBursts_.clear();
}

}  // namespace ringfall
