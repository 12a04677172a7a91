#include "game/motion/TouchSample.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"

namespace ringfall {

TouchSample TouchSample::Capture() {
    TouchSample s;
    // Filled for every sample, pressed or not, before the pointer is read.
    s.overUI_ = IsPointerOverUI();
    s.time_ = static_cast<float>(rf::Time::Now());
    if (rf::Input::TouchCount() > 0) {
        const rf::Touch t = rf::Input::GetTouch(0);
        s.touched_ = true;
        s.phase_ = t.phase;
        s.position_ = t.position;
        s.touch_ = t;
        return s;
    }
    constexpr int kLeft = 0;
    if (rf::Input::GetMouseButtonDown(kLeft))
        s.phase_ = rf::TouchPhase::Began;
    else if (rf::Input::GetMouseButton(kLeft))
        s.phase_ = rf::TouchPhase::Moved;
    else if (rf::Input::GetMouseButtonUp(kLeft))
        s.phase_ = rf::TouchPhase::Ended;
    else
        return s;
    s.touched_ = true;
    s.position_ = rf::Input::MousePosition();
    s.mouse_ = true;
    return s;
}

bool TouchSample::IsPointerOverUI() {
    // Without an interface in the scene nothing is under the pointer.
    return rf::EventSystem::IsPointerOverUI();
}

bool TouchSample::IsTouchOverUI() {
    return rf::EventSystem::IsTouchOverUI();
}

}  // namespace ringfall
