#pragma once
// Small components of the course: zones and queues that switch objects on, random thinning,
// recycling of objects left behind or touched, detaching, the gravity setting and a drawn flag.

#include <glm/vec3.hpp>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Renderer.h"
#include "engine/scene/FieldTraits.h"

namespace rf {
class Collider;
class GameObject;
class Transform;
struct Collision;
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

/// Groups of objects switched on one group per ActivateNext.
class QueueActivator final : public rf::Component {
public:
    /// One group of objects.
    struct GameObjectArr {
        std::vector<rf::Ref<rf::GameObject>> objects;  ///< switched on in order
        /// The serialized fields of a group.
        static void Describe(rf::RecordBuilder<GameObjectArr>& r);
    };

    /// The groups in order; an entry may be missing (null in a scene file).
    std::vector<std::optional<GameObjectArr>> activateObjectsQueue;
    std::string activateObjectMessage;  ///< "" sends none

    /// Switches on the next group; a missing group is passed over and does not count. True when
    /// a group was switched on, false once no group is left.
    bool ActivateNext();
    /// Position of the next group in the queue.
    int NextGroupIndex() const { return nextGroupIndex_; }

private:
    int nextGroupIndex_ = 0;
};

/// Keeps its object with a probability when it is created, destroys it otherwise.
class RandomActive final : public rf::Component {
public:
    float randomActive = 0.5f;  ///< probability of keeping the object, 0..1

    void Awake() override;
};

/// Switches its object off once it lies behind the reference object on a chosen axis.
class AutoRecycleBehindGameObject final : public rf::Component {
public:
    bool x = false;                    ///< test the x axis
    bool y = false;                    ///< test the y axis
    bool z = true;                     ///< test the z axis
    glm::vec3 behindDistance{0.f};     ///< per axis, how far behind the reference
    rf::Ref<rf::Transform> theObject;  ///< the reference object

    void Update() override;
};

/// Switches its object off on contact with a collider bearing one of the tags.
class AutoRecycleOnCollision final : public rf::Component {
public:
    std::vector<std::string> collisonTags;  ///< tags whose contact switches it off

    void OnCollisionEnter(const rf::Collision& collision) override;
};

/// Moves its object to the top level of its scene, on creation or on its first frame.
class SetParentNull final : public rf::Component {
public:
    bool runOnStart = false;  ///< act on the first frame instead of on creation

    void Awake() override;
    void Start() override;
};

/// Sets the global physics gravity on its first frame; the setting outlives the component.
class GravitySetter final : public rf::Component {
public:
    glm::vec3 gravity{0.f};  ///< units per second squared

    void Start() override;
};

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

/// A group slot of a queue: a record, or null for a missing group.
template <>
struct rf::FieldTraits<std::optional<ringfall::QueueActivator::GameObjectArr>> {
    using Group = ringfall::QueueActivator::GameObjectArr;
    static void Read(const rf::Json& j, std::optional<Group>& out, rf::LoadContext& ctx) {
        if (j.is_null()) {
            out.reset();
            return;
        }
        out.emplace();
        rf::FieldTraits<Group>::Read(j, *out, ctx);
    }
    static void Copy(std::optional<Group>& dst, const std::optional<Group>& src,
                     rf::CloneContext& ctx) {
        if (!src) {
            dst.reset();
            return;
        }
        dst.emplace();
        rf::FieldTraits<Group>::Copy(*dst, *src, ctx);
    }
};
