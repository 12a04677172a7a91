/*
 * Checks that the engine's identity record, window title, usage text and command line errors carry
 * the names this game supplies.
 */
#include <gtest/gtest.h>

#include "engine/core/GameIdentity.h"
#include "engine/core/Main.h"
#include "engine/render/GlRenderDevice.h"

namespace {

// The engine speaks of the game by the names the game gives it at start-up.
TEST(GameNames, TheEngineUsesTheNamesTheGameGives) {
    const rf::GameIdentity& game = rf::Game();
    EXPECT_EQ(game.name, "ringfall");
    EXPECT_EQ(game.dataDirVariable, "RINGFALL_DATA_DIR");
    EXPECT_EQ(game.nativeHubObject, "UNotificationCenter");
    EXPECT_EQ(game.nativeHubMethod, "OnKilnarMessageReceive");
    EXPECT_EQ(game.environmentPrefix, "RINGFALL");
    EXPECT_EQ(game.appIdentifier, "com.ringfall.game");
    EXPECT_EQ(rf::WindowOptions{}.title, "ringfall");
    const std::string usage = rf::UsageText();
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(usage.rfind("Usage: ringfall [options]\n", 0), 0u) << usage;
    EXPECT_NE(usage.find("(also RINGFALL_DATA_DIR)"), std::string::npos);
    // The game's name appears twice in the message, as the prefix and in the hint about help.
    const rf::CommandLine bad = rf::ParseCommandLine({"--nope"});
    EXPECT_EQ(bad.message, "ringfall: unknown option '--nope'\n(see ringfall --help)");
}

}  // namespace
