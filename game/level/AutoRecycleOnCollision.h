#pragma once
// Recycling of course objects that something tagged touches.

#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace rf {
struct Collision;
}  // namespace rf

namespace ringfall {

/// Switches its object off on contact with a collider bearing one of the tags.
class AutoRecycleOnCollision final : public rf::Component {
public:
    /// Tags whose contact switches it off ("collison" spelt so because the scene files rely on it).
    std::vector<std::string> collisonTags;

    void OnCollisionEnter(const rf::Collision& collision) override;
};

}  // namespace ringfall
