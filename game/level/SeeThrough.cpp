/*
 * Swaps the materials of renderers that stand between an object and its target, and separately
 * fades the alpha of renderers below an object. For the swap, Awake turns a layer name into a ray
 * mask, StartTest lets Update run, and Update casts the ray and compares its hits with
 * savedMaterials_, the list that carries swapped renderers from frame to frame. The fade keeps its
 * running tweens in a list, so that a new call can end the earlier ones first.
 */
#include "game/level/SeeThrough.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "engine/core/Core.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/tween/TweenSystem.h"

namespace ringfall {

namespace {
constexpr std::string_view kUnknownLayer =
    "[Obstacle2Transparent] Unknown obstacle layer '{0}' on '{1}': no obstacle counts";
}

void Obstacle2Transparent::Awake() {
    savedMaterials_.clear();
    const int layer = rf::Layers::Index(obstacleLayer);
    // The mask has 32 bits, so only indices 0 to 31 may be shifted into it; layer 8, for example,
    // gives 1u << 8 = 256. An unknown layer leaves the mask at 0, which makes Update skip the ray
    // cast.
    if (layer < 0 || layer > 31) {
        obstacleLayerMask_ = 0;
        rf::Log::Warning(kUnknownLayer, obstacleLayer, Name());
    } else {
        obstacleLayerMask_ = 1u << unsigned(layer);
    }
}

void Obstacle2Transparent::StartTest() {
    isTesting_ = true;
}

// Does nothing once the renderer is gone. Without a transparentMaterial the renderer keeps its
// look, though Update still holds an entry for it.
void Obstacle2Transparent::SetTransparent(Saved& entry, bool transparent) {
    rf::Renderer* r = entry.renderer.Get();
    if (!r) return;
    if (transparent) {
        if (!transparentMaterial) return;
        // The renderer gets an instance of its own, so the material asset never changes and
        // nothing the renderer does to its material reaches the other obstacles.
        if (!entry.transparent) entry.transparent = transparentMaterial->Clone();
        // Update comes here every frame for each renderer hit, so the material is set only when
        // the renderer draws something else.
        if (r->DrawnMaterial(0) != entry.transparent.get()) r->SetMaterial(entry.transparent);
    } else if (entry.own) {
        r->SetMaterial(entry.own);
    }
}

void Obstacle2Transparent::Update() {
    rf::GameObject* targetObject = target.Get();
    if (!isTesting_ || !targetObject) return;
    const glm::vec3 origin = GetTransform().Position();
    const glm::vec3 toTarget = targetObject->GetTransform().Position() - origin;
    const float distance = glm::length(toTarget);
    std::vector<rf::Renderer*> hitNow;
    // A distance of 0 has no direction and would divide by zero below. When the cast is skipped
    // hitNow stays empty, so the sweep at the end restores every saved renderer.
    if (obstacleLayerMask_ != 0 && distance > 0.f) {
        for (const rf::RaycastHit& hit :
             rf::Physics::RaycastAll(origin, toTarget / distance, distance, obstacleLayerMask_)) {
            if (!hit.collider) continue;
            rf::Renderer* current = hit.collider->GetGameObject().GetComponent<rf::Renderer>();
            if (!current) continue;
            hitNow.push_back(current);
            // Two hits can lead to the same renderer; the search keeps it to one entry. The copy
            // of its own material has to be taken before SetTransparent runs, or the transparent
            // one would be saved as its own.
            auto it = std::find_if(savedMaterials_.begin(), savedMaterials_.end(),
                                   [&](const Saved& s) { return s.renderer.Get() == current; });
            if (it == savedMaterials_.end()) {
                // Its own instance, copied: the renderer keeps drawing the same look when it
                // gets it back.
                savedMaterials_.push_back(
                    {rf::Ref<rf::Renderer>(current), current->GetMaterial().Clone(), nullptr});
                // push_back may move the vector's storage and invalidate the iterator, so it is
                // taken anew.
                it = savedMaterials_.end() - 1;
            }
            SetTransparent(*it, true);
        }
    }
    // An entry stays only while its renderer is alive and was hit this frame. If A and B were
    // saved and only B is hit now, A gets its material back and is dropped.
    std::erase_if(savedMaterials_, [&](Saved& s) {
        rf::Renderer* r = s.renderer.Get();
        if (r && std::find(hitNow.begin(), hitNow.end(), r) != hitNow.end()) return false;
        SetTransparent(s, false);
        return true;
    });
}

// Restores here, because Update returns early once the flag is false and would leave the renderers
// transparent.
void Obstacle2Transparent::StopTest() {
    isTesting_ = false;
    for (Saved& s : savedMaterials_) SetTransparent(s, false);
    savedMaterials_.clear();
}

rf::TweenHandle SetItemTransparency::DoTransparency(float alpha, float duration) {
    // Old tweens end first; otherwise two of them would write different alphas to the same colour.
    for (rf::TweenHandle& tween : runningTweens_) tween.Kill();
    runningTweens_.clear();
    rf::TweenHandle last;
    for (rf::Renderer* renderer : GetGameObject().GetComponentsInChildren<rf::Renderer>(true)) {
        rf::Ref<rf::Renderer> ref(renderer);
        rf::Material& material = renderer->GetMaterial();
        // Only the alpha differs from the present colour: (1, 0.5, 0, 1) faded to 0.3 ends at (1,
        // 0.5, 0, 0.3).
        glm::vec4 end = material.MainColor();
        end.a = alpha;
        // The callbacks hold a checked reference and fetch the material on each call, so a
        // renderer destroyed during the fade is neither read nor written.
        last = rf::Tweens::Color(
            &material, [ref]() { return ref ? ref->GetMaterial().MainColor() : glm::vec4(0.f); },
            [ref](const glm::vec4& c) {
                if (ref) ref->GetMaterial().SetMainColor(c);
            },
            end, duration, [ref]() { return bool(ref); });
        runningTweens_.push_back(last);
    }
    return last;
}

RF_COMPONENT(Obstacle2Transparent) {
    t.Field("obstacleLayer", &Obstacle2Transparent::obstacleLayer);
    t.Field("target", &Obstacle2Transparent::target);
    t.Field("transparentMaterial", &Obstacle2Transparent::transparentMaterial);
    t.Method("StartTest", &Obstacle2Transparent::StartTest);
    t.Method("StopTest", &Obstacle2Transparent::StopTest);
}

RF_COMPONENT(SetItemTransparency) {}

}  // namespace ringfall
