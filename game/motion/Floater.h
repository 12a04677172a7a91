#pragma once
// Floats its object back and forth between where it stood when enabled and an offset from there.

#include <glm/vec3.hpp>

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

namespace ringfall {

/// The space a Floater moves in.
enum class FloatType : int32_t {
    World = 0,  ///< world position
    Local = 1,  ///< position relative to the parent
};

/// Floats between a start position and start + endPositionOffset, one tween leg of duration
/// seconds at a time. The start is taken anew at every enabling.
class Floater final : public rf::Component {
public:
    FloatType floatType = FloatType::World;  ///< the space it floats in
    glm::vec3 endPositionOffset{0.0f};       ///< from the start position to the end position
    float duration = 0.0f;                   ///< seconds per leg; 0 or less keeps it still

    void OnEnable() override;
    void Start() override;
    void Update() override;

private:
    void TakeStartPosition();
    glm::vec3 startPosition_{0.0f};
    glm::vec3 endPosition_{0.0f};
    bool towardStart_ = false;
    bool moving_ = false;
    rf::TweenHandle leg_;
};

}  // namespace ringfall
