/*
 * Forwards the static input queries to the InputState reached through the running engine's
 * InputSystem. Every call looks the system up again through System() and State(), so nothing here
 * keeps a pointer from one call to the next. Without an engine or input system the queries give
 * zero, false or empty text. SetTextInput goes to the system itself and then does nothing.
 */
#include "engine/input/Input.h"

#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"

namespace rf {

namespace {
InputSystem* System() {
    Engine* engine = Engine::TryGet();
    return engine ? engine->GetSystem<InputSystem>() : nullptr;
}
}  // namespace

InputState* Input::State() {
    InputSystem* s = System();
    // The pointer is not const, so code that holds it can feed events into the state as well as
    // read it.
    return s ? &s->State() : nullptr;
}

int Input::TouchCount() {
    const InputState* s = State();
    return s ? s->TouchCount() : 0;
}

Touch Input::GetTouch(int index) {
    const InputState* s = State();
    // With two touches only 0 and 1 get past this check. The fallback touch is marked Canceled so
    // that a caller who skips the count doesn't take it for a live finger.
    if (!s || index < 0 || index >= s->TouchCount()) {
        Touch none;
        none.phase = TouchPhase::Canceled;
        return none;
    }
    return s->GetTouch(index);
}

glm::vec2 Input::MousePosition() {
    const InputState* s = State();
    return s ? s->MousePosition() : glm::vec2(0.0f);
}

bool Input::GetMouseButtonDown(int button) {
    const InputState* s = State();
    return s && s->GetMouseButtonDown(static_cast<MouseButton>(button));
}

bool Input::GetMouseButton(int button) {
    const InputState* s = State();
    return s && s->GetMouseButton(static_cast<MouseButton>(button));
}

bool Input::GetMouseButtonUp(int button) {
    const InputState* s = State();
    return s && s->GetMouseButtonUp(static_cast<MouseButton>(button));
}

float Input::ScrollDelta() {
    const InputState* s = State();
    return s ? s->ScrollDelta() : 0.0f;
}

bool Input::GetKeyDown(KeyCode key) {
    const InputState* s = State();
    return s && s->GetKeyDown(key);
}

bool Input::GetKey(KeyCode key) {
    const InputState* s = State();
    return s && s->GetKey(key);
}

bool Input::GetKeyUp(KeyCode key) {
    const InputState* s = State();
    return s && s->GetKeyUp(key);
}

bool Input::AnyKey() {
    const InputState* s = State();
    return s && s->AnyKey();
}

bool Input::AnyKeyDown() {
    const InputState* s = State();
    return s && s->AnyKeyDown();
}

float Input::GetAxis(std::string_view name) {
    const InputState* s = State();
    return s ? s->GetAxis(name) : 0.0f;
}

float Input::GetAxisRaw(std::string_view name) {
    const InputState* s = State();
    return s ? s->GetAxisRaw(name) : 0.0f;
}

std::string Input::FrameText() {
    const InputState* s = State();
    return s ? s->FrameText() : std::string();
}

void Input::SetTextInput(bool on) {
    if (InputSystem* s = System()) s->SetTextInput(on);
}

}  // namespace rf
