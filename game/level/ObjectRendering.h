#pragma once
// A flag that tells whether an object was drawn.

#include "engine/core/Component.h"
#include "engine/render/Renderer.h"

namespace ringfall {

/// Tells, frame by frame, whether its object was drawn since the previous frame.
class ObjectRendering final : public rf::Component, public rf::WillRenderReceiver {
public:
    /// Drawn since the previous frame check (game time moved between drawings).
    bool IsRendering() const { return isRendering_; }

    void Awake() override;
    void Update() override;
    void OnWillRenderObject() override;

private:
    double lastSeenRenderTime_ = 0;
    double renderTime_ = 0;
    bool isRendering_ = false;
};

}  // namespace ringfall
