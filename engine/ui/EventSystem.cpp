/*
 * Registers event systems with the interface system while they are enabled, and answers the static
 * queries through it. Without an interface system, Current gives null and RaycastAll an empty
 * list, so both pointer tests, which build on RaycastAll, answer false.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/scene/FieldTraits.h"
#include "engine/input/Input.h"
#include "engine/ui/UiSystem.h"

namespace rf {

RF_COMPONENT(EventSystem) {
    t.Field("dragThreshold", &EventSystem::dragThreshold);
}

void EventSystem::OnEnable() {
    if (UiSystem* ui = UiSystem::Find()) ui->AddEventSystem(*this);
}

void EventSystem::OnDisable() {
    if (UiSystem* ui = UiSystem::Find()) ui->RemoveEventSystem(*this);
}

EventSystem* EventSystem::Current() {
    UiSystem* ui = UiSystem::Find();
    return ui ? ui->CurrentEventSystem() : nullptr;
}

std::vector<UiRaycastHit> EventSystem::RaycastAll(glm::vec2 screenPoint) {
    UiSystem* ui = UiSystem::Find();
    return ui ? ui->RaycastAll(screenPoint) : std::vector<UiRaycastHit>{};
}

bool EventSystem::IsPointerOverUI() {
    return !RaycastAll(Input::MousePosition()).empty();
}

bool EventSystem::IsTouchOverUI() {
    // Touch 0 is read only once a touch exists; no touch counts as not over the interface.
    if (Input::TouchCount() == 0) return false;
    return !RaycastAll(Input::GetTouch(0).position).empty();
}

void EventSystem::SetSelected(GameObject* object) {
    selected_ = Ref<GameObject>(object);
}

}  // namespace rf
