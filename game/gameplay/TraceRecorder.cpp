/*
 * Logs its object's position once the interval has passed, provided a key is held or automatic
 * recording is on. It disables itself on creation and waits to be enabled.
 */
#include "game/gameplay/TraceRecorder.h"

#include "engine/core/Core.h"
#include "engine/input/Input.h"

namespace ringfall {

void TraceRecorder::Awake() {
    SetEnabled(false);
}
void TraceRecorder::Start() {
    elapsed_ = 0;
}

void TraceRecorder::Update() {
    if (elapsed_ < recordInterval) {
        elapsed_ += rf::Time::Delta();
        return;
    }
    glm::vec3 p = GetTransform().Position();
    // Only a list of exactly two values, lower first, sets limits. Leaving here keeps elapsed_, so
    // logging can resume on the first frame back in range.
    if (recordRangeZ.size() == 2 && (p.z < recordRangeZ[0] || p.z > recordRangeZ[1])) return;
    bool held = false;
    for (rf::KeyCode k : recordKeys) held = held || rf::Input::GetKey(k);
    if (held || autoStartRecord) {
        elapsed_ = 0;
        rf::Log::Info("TracePosition:({0:.2f}, {1:.2f}, {2:.2f})", p.x, p.y, p.z);
    }
}

RF_COMPONENT(TraceRecorder) {
    t.Field("recordRangeZ", &TraceRecorder::recordRangeZ);
    t.Field("autoStartRecord", &TraceRecorder::autoStartRecord);
    t.Field("recordKeys", &TraceRecorder::recordKeys);
    t.Field("recordInterval", &TraceRecorder::recordInterval);
}

}  // namespace ringfall
