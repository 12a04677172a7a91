#pragma once
// Course objects that turn see-through: obstacles on the line of sight to a target, and a fade
// of every renderer below an object.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

namespace rf {
class GameObject;
class Material;
class Renderer;
}  // namespace rf

namespace ringfall {

/// While testing, gives every renderer whose collider lies on the obstacle layer between its
/// object and the target the transparent material, and gives it its own material back once the
/// line no longer crosses it.
class Obstacle2Transparent final : public rf::Component {
public:
    std::string obstacleLayer = "Building";  ///< layer name of the obstacles
    rf::Ref<rf::GameObject> target;
    std::shared_ptr<rf::Material> transparentMaterial;

    /// Starts the test (the frame step does the work).
    void StartTest();
    /// Stops the test and restores every renderer made transparent.
    void StopTest();
    /// True while the test runs.
    bool IsTesting() const { return isTesting_; }
    /// The ray-cast mask of the obstacle layer (0 when the layer is unknown).
    std::uint32_t ObstacleLayerMask() const { return obstacleLayerMask_; }
    /// Number of renderers currently made transparent.
    std::size_t TransparentCount() const { return savedMaterials_.size(); }

    void Awake() override;
    void Update() override;

private:
    struct Saved {
        rf::Ref<rf::Renderer> renderer;
        std::shared_ptr<rf::Material> own;          ///< its material before
        std::shared_ptr<rf::Material> transparent;  ///< its instance of transparentMaterial
    };
    void SetTransparent(Saved& entry, bool transparent);

    std::vector<Saved> savedMaterials_;  // in the order the renderers were first hit
    std::uint32_t obstacleLayerMask_ = 0;
    bool isTesting_ = false;
};

/// Fades the alpha of every renderer on its object and below it.
class SetItemTransparency final : public rf::Component {
public:
    /// Stops the fades of the previous call where they stand and starts one colour tween per
    /// renderer (inactive ones included) to the alpha; returns the tween of the renderer
    /// collected last, or an empty handle when there is none.
    rf::TweenHandle DoTransparency(float alpha, float duration);
    /// The tweens of the latest call.
    const std::vector<rf::TweenHandle>& RunningTweens() const { return runningTweens_; }

private:
    std::vector<rf::TweenHandle> runningTweens_;
};

}  // namespace ringfall
