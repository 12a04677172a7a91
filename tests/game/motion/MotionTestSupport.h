#pragma once
// Helpers of the motion tests: scripted input and small object set-ups.

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <string>

#include "engine/core/Core.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "support/TestEngine.h"

namespace ringfall::motiontest {

/// Plays a script of input events; its frame 0 is the engine's next frame.
inline void Play(rf::test::TestEngine& t, const std::string& script) {
    auto parsed = rf::ParseInputScript(script, "script");
    ASSERT_TRUE(parsed.Ok()) << parsed.Error();
    t.engine().GetSystem<rf::InputSystem>()->Play(parsed.Value());
}

/// A new object at a world position in the active scene.
inline rf::GameObject& MakeObject(const std::string& name, glm::vec3 position = glm::vec3(0.0f)) {
    rf::GameObject& o = rf::GameObject::Create(name);
    o.GetTransform().SetPosition(position);
    return o;
}

/// An engine whose frames last the given number of seconds.
inline rf::EngineConfig FrameTime(double seconds) {
    rf::EngineConfig c = rf::test::TestEngine::DefaultConfig();
    c.fixedFrameTime = seconds;
    return c;
}

}  // namespace ringfall::motiontest
