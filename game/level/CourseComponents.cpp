/*
 * Gathers small course components that act on their own through engine callbacks, apart from the
 * queue, which moves one group further at each ActivateNext call. The trigger zone and the queue
 * switch objects on through one local helper. The recyclers switch their own object off, while
 * RandomActive destroys its object. The registrations at the end name the fields that scenes can
 * set.
 */
#include "game/level/CourseComponents.h"

#include "engine/core/Core.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/gameplay/GameplayHelpers.h"

namespace ringfall {

namespace {
// Switches an object on and sends it the message at once, before the next object.
void ActivateWithMessage(const rf::Ref<rf::GameObject>& ref, const std::string& message) {
    rf::GameObject* object = ref.Get();
    // Skipping a missing object lets the rest of the list still be switched on.
    if (!object) return;
    object->SetActive(true);
    if (!message.empty()) object->SendMessage(message);
}
}  // namespace

void ColliderActivator::Awake() {
    GetTransform().SetParent(nullptr, true);
}

void ColliderActivator::OnTriggerEnter(rf::Collider& other) {
    if (!other.GetGameObject().CompareTag(onTriggerTag)) return;
    for (const auto& object : activateObjects) ActivateWithMessage(object, activateObjectMessage);
    if (destroyOnFinished) rf::Destroy(&GetGameObject());
}

void QueueActivator::GameObjectArr::Describe(rf::RecordBuilder<GameObjectArr>& r) {
    r.Field("objects", &GameObjectArr::objects);
}

bool QueueActivator::ActivateNext() {
    // The negative test guards the cast to an unsigned type. With three groups, three calls return
    // true and the fourth returns false, leaving the index at 3.
    if (nextGroupIndex_ < 0 || std::size_t(nextGroupIndex_) >= activateObjectsQueue.size())
        return false;
    // A missing group still counts as a used step: the next call takes the group after it.
    const auto& group = activateObjectsQueue[std::size_t(nextGroupIndex_)];
    // Advancing before the messages go out means a receiver that calls ActivateNext gets the
    // following group, not this one again.
    ++nextGroupIndex_;
    if (group)
        for (const auto& object : group->objects)
            ActivateWithMessage(object, activateObjectMessage);
    // True means a step was used, even if the group was missing or empty.
    return true;
}

void RandomActive::Awake() {
    // The draw is made once, on creation, so an object that stays is not tested again.
    if (!RandomExtensions::Chance(randomActive)) rf::Destroy(&GetGameObject());
}

void AutoRecycleBehindGameObject::Update() {
    rf::Transform* reference = theObject.Get();
    if (!reference) return;
    const glm::vec3 own = GetTransform().Position();
    const glm::vec3 ref = reference->Position();
    const bool axes[3] = {x, y, z};
    for (int a = 0; a < 3; ++a) {
        // A negative distance recycles early: with the reference at 50 and -5, the object goes
        // below 55. With all three axes off it is not recycled here.
        if (axes[a] && own[a] < ref[a] - behindDistance[a]) {
            GetGameObject().SetActive(false);
            return;
        }
    }
}

void AutoRecycleOnCollision::OnCollisionEnter(const rf::Collision& collision) {
    if (!collision.gameObject) return;
    for (const std::string& tag : collisonTags)
        if (collision.gameObject->CompareTag(tag)) GetGameObject().SetActive(false);
}

void SetParentNull::Awake() {
    // Awake and Start test the flag in opposite ways, so one of them detaches the object and the
    // other does nothing.
    if (!runOnStart) GetTransform().SetParent(nullptr, true);
}

void SetParentNull::Start() {
    if (runOnStart) GetTransform().SetParent(nullptr, true);
}

void GravitySetter::Start() {
    // Gravity is one global setting, so among several setters the last to start decides.
    rf::Physics::SetGravity(gravity);
}

void ObjectRendering::Awake() {
    isRendering_ = false;
}

void ObjectRendering::OnWillRenderObject() {
    renderTime_ = rf::Time::Now();
}

void ObjectRendering::Update() {
    // A changed stamp means a drawing since the last Update. After drawings at 1.00 and 1.02 the
    // flag is true; with no further drawing both stamps are 1.02 and it turns false. While game
    // time stands still, a new drawing repeats the stamp and does not count.
    isRendering_ = renderTime_ != lastSeenRenderTime_;
    lastSeenRenderTime_ = renderTime_;
}

RF_COMPONENT(ColliderActivator) {
    t.Field("activateObjects", &ColliderActivator::activateObjects);
    t.Field("destroyOnFinished", &ColliderActivator::destroyOnFinished);
    t.Field("onTriggerTag", &ColliderActivator::onTriggerTag);
    t.Field("activateObjectMessage", &ColliderActivator::activateObjectMessage);
}

RF_COMPONENT(QueueActivator) {
    t.Field("activateObjectsQueue", &QueueActivator::activateObjectsQueue);
    t.Field("activateObjectMessage", &QueueActivator::activateObjectMessage);
    t.Method("ActivateNext", &QueueActivator::ActivateNext);
}

RF_COMPONENT(RandomActive) {
    t.Field("randomActive", &RandomActive::randomActive);
}

RF_COMPONENT(AutoRecycleBehindGameObject) {
    t.Field("x", &AutoRecycleBehindGameObject::x);
    t.Field("y", &AutoRecycleBehindGameObject::y);
    t.Field("z", &AutoRecycleBehindGameObject::z);
    t.Field("behindDistance", &AutoRecycleBehindGameObject::behindDistance);
    t.Field("theObject", &AutoRecycleBehindGameObject::theObject);
}

RF_COMPONENT(AutoRecycleOnCollision) {
    // Scene files rely on this spelling of the key, so a rename would lose their tags.
    t.Field("collisonTags", &AutoRecycleOnCollision::collisonTags);
}

RF_COMPONENT(SetParentNull) {
    t.Field("runOnStart", &SetParentNull::runOnStart);
}

RF_COMPONENT(GravitySetter) {
    t.Field("gravity", &GravitySetter::gravity);
}

// No fields are registered, because the stamps and the flag are run-time state.
RF_COMPONENT(ObjectRendering) {}

}  // namespace ringfall
