#pragma once
// Detaching a course object to the top level of its scene.

#include "engine/core/Component.h"

namespace ringfall {

/// Moves its object to the top level of its scene, on creation or on its first frame.
class SetParentNull final : public rf::Component {
public:
    bool runOnStart = false;  ///< act on the first frame instead of on creation

    void Awake() override;
    void Start() override;
};

}  // namespace ringfall
