#pragma once
// Helpers of the interface tests: scripted pointers and screen boxes.

#include <gtest/gtest.h>

#include <string>

#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/RectTransform.h"
#include "support/TestEngine.h"

namespace rf::uitest {

/// Plays a script of input events from the next frame on.
inline void Play(test::TestEngine& t, const std::string& script) {
    auto parsed = ParseInputScript(script, "script");
    ASSERT_TRUE(parsed.Ok()) << parsed.Error();
    t.engine().GetSystem<InputSystem>()->Play(parsed.Value());
}

/// The screen box of an object's rectangle.
inline Rect ScreenBox(GameObject& o) {
    return o.GetComponent<RectTransform>()->ScreenBounds();
}

}  // namespace rf::uitest
