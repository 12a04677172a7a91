#pragma once
// A trigger zone of the course that switches objects on.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace rf {
class Collider;
class GameObject;
}  // namespace rf

namespace ringfall {

/// A trigger zone: a collider with the tag entering it switches the listed objects on (each then
/// gets the message, when one is set), then the zone's object goes away unless told to stay.
/// On creation the zone moves to the top level of its scene.
class ColliderActivator final : public rf::Component {
public:
    std::vector<rf::Ref<rf::GameObject>> activateObjects;  ///< switched on in order
    bool destroyOnFinished = true;      ///< remove the zone's object once it fired
    std::string onTriggerTag;           ///< tag a collider must bear to fire the zone
    std::string activateObjectMessage;  ///< "" sends none

    void Awake() override;
    void OnTriggerEnter(rf::Collider& other) override;
};

}  // namespace ringfall
