/*
 * Checks where a board's service address and codes come from: dreamlo.json in the given directory,
 * with environment variables replacing single fields of it. Load returns settings in every case
 * tried here, and Complete() says whether they can be used, which takes both codes and an address
 * ending in "/lb/".
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>

#include "engine/core/Log.h"
#include "game/social/dreamlo/DreamloSettings.h"
#include "support/TestEngine.h"

using ringfall::DreamloSettings;

namespace {

// Holds a variable for the length of a scope, so that it cannot reach the next Load. The 1 passed
// to setenv replaces a value already there.
struct Env {
    std::string name;
    explicit Env(std::string n, const std::string& value) : name(std::move(n)) {
        setenv(name.c_str(), value.c_str(), 1);
    }
    ~Env() { unsetenv(name.c_str()); }
};

}  // namespace

TEST(DreamloSettingsTest, FileThenEnvironment) {
    std::string dir = rf::test::MakeTempDir();
    EXPECT_FALSE(DreamloSettings::Load("Main", dir).Complete());  // no file, no variables

    std::ofstream(dir + "/dreamlo.json") << R"({"serviceBaseUrl":"http://127.0.0.1:9/lb/",
        "boards":{"Main":{"publicCode":"pubF","privateCode":"privF"},"Other":{"publicCode":"o"}}})";
    auto main = DreamloSettings::Load("Main", dir);
    EXPECT_TRUE(main.Complete());
    EXPECT_EQ(main.publicCode, "pubF");
    EXPECT_EQ(main.privateCode, "privF");
    EXPECT_FALSE(DreamloSettings::Load("Other", dir).Complete());  // no write code
    EXPECT_FALSE(DreamloSettings::Load("Missing", dir).Complete());

    // Letters are put in upper case, and the space and the hyphen both become underscores.
    EXPECT_EQ(DreamloSettings::CodeVariable("Main board-2", "PRIVATE"),
              "RINGFALL_DREAMLO_MAIN_BOARD_2_PRIVATE_CODE");
    {
        Env base("RINGFALL_DREAMLO_BASE_URL", "https://127.0.0.1:8443/x/lb/");
        Env code("RINGFALL_DREAMLO_MAIN_PRIVATE_CODE", "privE");
        auto env = DreamloSettings::Load("Main", dir);
        EXPECT_EQ(env.serviceBaseUrl, "https://127.0.0.1:8443/x/lb/");
        // No variable is set for the public code, so the one from the file stands beside the
        // private code from the environment.
        EXPECT_EQ(env.publicCode, "pubF");
        EXPECT_EQ(env.privateCode, "privE");
    }
    {
        Env base("RINGFALL_DREAMLO_BASE_URL", "http://127.0.0.1:9/leaderboard/");
        // The file still supplies both codes, so the ending of the address alone makes the
        // settings incomplete.
        EXPECT_FALSE(DreamloSettings::Load("Main", dir).Complete());  // must end in /lb/
    }

    // A file of the wrong shape: a warning that quotes nothing of it.
    rf::LogCapture log;
    std::ofstream(dir + "/dreamlo.json") << R"({"serviceBaseUrl":"x","boards":{"Main":
        {"publicCode":"pubF","privateCode":42}}, "note":"privSECRET")";
    // The private code is a number here, not a string, which gives a single warning and incomplete
    // settings.
    EXPECT_FALSE(DreamloSettings::Load("Main", dir).Complete());
    ASSERT_EQ(log.Lines(rf::LogLevel::Warning).size(), 1u);
    EXPECT_EQ(log.Lines(rf::LogLevel::Warning)[0].find("privSECRET"), std::string::npos);
    rf::test::RemoveTree(dir);
}
