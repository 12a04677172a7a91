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
    std::vector<std::string> collisonTags;  ///< tags whose contact switches it off

    void OnCollisionEnter(const rf::Collision& collision) override;
};

}  // namespace ringfall
