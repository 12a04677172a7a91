#pragma once
// Random thinning of the course: an object that stays only with a probability.

#include "engine/core/Component.h"

namespace ringfall {

/// Keeps its object with a probability when it is created, destroys it otherwise.
class RandomActive final : public rf::Component {
public:
    float randomActive = 0.5f;  ///< probability of keeping the object, 0..1

    void Awake() override;
};

}  // namespace ringfall
