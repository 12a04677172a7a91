#pragma once
// A debugging aid that logs its object's position at an interval.

#include <vector>

#include "engine/core/Component.h"
#include "engine/input/KeyCode.h"

namespace ringfall {

/// Logs the object's position at an interval while enabled (a debugging aid).
class TraceRecorder : public rf::Component {
public:
    std::vector<float> recordRangeZ;
    bool autoStartRecord = false;
    std::vector<rf::KeyCode> recordKeys;  ///< keys that record while held (numbers in files)
    float recordInterval = 0.5f;

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    float elapsed_ = 0;
};

}  // namespace ringfall
