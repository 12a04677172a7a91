// The kinds of draw the game makes, from its start through a level played, are all in the list
// the renderer warms the GL driver for at start (assets/render/DrawKinds.txt): a kind missing
// from it is compiled by a software driver in the middle of play, a hitch of tens of
// milliseconds on a first launch. A real GL context (SDL_VIDEODRIVER=offscreen).

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include "engine/core/Core.h"
#include "engine/core/scene/Assets.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/render/GlRenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "game/gameplay/ColorBallPlayer.h"
#include "support/TestEngine.h"

namespace {

// The listed kinds: the list's lines less comments and blank ones.
std::set<std::string> ListedKinds() {
    std::ifstream file(rf::Assets::Root() + "/render/DrawKinds.txt");
    std::set<std::string> out;
    for (std::string line; std::getline(file, line);) {
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
        if (!line.empty() && line[0] != '#') out.insert(line);
    }
    return out;
}

// The player's part at 360x640: the play button, then a tap every 40 frames with a sideways
// drag every other time, which bounces the stack through the tutorial's rings.
std::string ScriptedPlay() {
    std::string text = "130 MouseDown Left 180 130\n131 MouseUp Left 180 130\n";
    for (int f = 180; f < 900; f += 40) {
        text += fmt::format("{} TouchDown 0 180 450\n", f);
        if (f % 80 == 0) text += fmt::format("{} TouchMove 0 210 450\n", f + 3);
        text += fmt::format("{} TouchUp 0\n", f + 6);
    }
    return text;
}

TEST(DrawKinds, TheGameDrawsOnlyTheKindsItsListWarms) {
    rf::EngineConfig config = rf::test::TestEngine::DefaultConfig();
    config.headless = false;
    config.width = 360;
    config.height = 640;
    config.sizeGiven = true;
    config.seed = 11;
    rf::test::TestEngine t(config);
    auto* device = dynamic_cast<rf::GlRenderDevice*>(&rf::RenderSystem::Current()->Device());
    ASSERT_NE(device, nullptr) << "no offscreen GL context";
    const std::set<std::string> listed = ListedKinds();
    ASSERT_FALSE(listed.empty());
    ASSERT_TRUE(t.engine().Boot());
    t.engine().GetSystem<rf::InputSystem>()->Play(
        rf::ParseInputScript(ScriptedPlay(), "play").Value());
    t.Step(300);
    ringfall::ColorBallPlayer* player = ringfall::ColorBallPlayer::MainPlayer();
    ASSERT_NE(player, nullptr);
    EXPECT_TRUE(ringfall::CharacterStateExtensions::IsPlaying(player->PlayerState()))
        << "the scripted taps did not start the level";
    t.Step(600);
    std::string missing;
    for (const std::string& kind : device->DrawKindsDrawn())
        if (!listed.count(kind)) missing += kind + "\n";
    EXPECT_EQ(missing, "") << "add these lines to assets/render/DrawKinds.txt";
    EXPECT_GE(device->DrawKindsDrawn().size(), 6u);
}

}  // namespace
