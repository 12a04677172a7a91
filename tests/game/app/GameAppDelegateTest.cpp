/*
 * Runs the start-up of the game's delegate and checks the order of its steps, what a throwing step
 * does to the later ones, and when the sound comes on. The fixture starts an engine, clears state
 * that outlives one and adds an analytics sink; Make then loads a scene holding the delegate. The
 * steps run during that load, so a test sets up its platform before calling Make.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/platform/PlatformSystem.h"
#include "game/app/GameAppDelegate.h"
#include "game/audiofx/AnalyticsCenter.h"
#include "game/audiofx/AudioManager.h"
#include "game/native/sdk/NoxaBaseSDKAutoQuickLogin.h"
#include "game/social/SocialPlatformCenter.h"
#include "support/TestEngine.h"

using namespace ringfall;
using rf::test::TestEngine;

namespace {

// Analytics events, with the audio switches as they stood when each arrived.
struct EventLog : AnalyticsCenter::IAnalyticsSink {
    std::vector<std::string> events;
    void LogEvent(const std::string& name) override {
        // The switch is read as the event arrives, so the text records whether the report came
        // before or after the sound was turned on.
        events.push_back(name + (AudioManager::IsMusicOn() ? " music on" : " music off"));
    }
    // The overloads with parameters drop their events, so the list holds only events logged by
    // name alone.
    void LogEvent(const std::string&,
                  const std::vector<AnalyticsCenter::AnalyticsParameter>&) override {}
    void LogEvent(const std::string&, const std::string&, const std::string&) override {}
    void LogEvent(const std::string&, const std::string&, double) override {}
    void LogEvent(const std::string&, const std::string&, std::int32_t) override {}
    void LogEvent(const std::string&, const std::string&, std::int64_t) override {}
};

// A platform whose sign-in fails by throwing.
class ThrowingPlatform : public rf::DefaultSocialPlatform {
public:
    std::shared_ptr<rf::LocalUser> GetLocalUser() override {
        throw std::runtime_error("no sign-in today");
    }
};

class GameAppDelegateTest : public ::testing::Test {
protected:
    // The engine and the sink are members and already exist here. The resets keep an earlier
    // test's platform and audio switches out of this one.
    GameAppDelegateTest() {
        SocialPlatformCenter::ResetState();
        AudioManager::ForgetCachedSwitches();
        AnalyticsCenter::AddSink(sink);
    }
    // The body runs before the members are destroyed, so the sink is taken off while the engine is
    // still there.
    ~GameAppDelegateTest() override {
        AnalyticsCenter::RemoveSink(sink);
        SocialPlatformCenter::ResetState();
        AudioManager::ForgetCachedSwitches();
    }
    // The delegate as the entry template makes it (outside the entry scene).
    GameAppDelegate& Make(const char* fields = "") {
        // The fields are pasted right after the type, so a non-empty text has to begin with a
        // comma.
        t.LoadScene(std::string(R"({"objects":[{"name":"GameEntry","components":[
            {"type":"GameAppDelegate")") +
                    fields + "}]}]}");
        return *rf::GameObject::Find("GameEntry")->GetComponent<GameAppDelegate>();
    }
    std::vector<std::string> InfoLines() { return t.log().Lines(rf::LogLevel::Info); }

    TestEngine t;
    std::shared_ptr<EventLog> sink = std::make_shared<EventLog>();
};

}  // namespace

TEST_F(GameAppDelegateTest, AFailingStepIsLoggedAndTheLaterStepsStillRun) {
    rf::PlatformSystem::Get().Social().Activate(std::make_shared<ThrowingPlatform>());
    Make();
    std::vector<std::string> lines = InfoLines();
    // Taking the smaller size keeps resize from padding a short log with empty lines.
    lines.resize(std::min<std::size_t>(lines.size(), 6));
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "Screen:720x1280", "AudioManager Inited", "UNotificationCenter Inited",
                         "RateShareHelper Inited", "PlayerAssetsCenter Inited",
                         "SocialPlatformCenter Inited"}));
    EXPECT_TRUE(t.log().Contains("SocialPlatformCenter.SignIn"));
    EXPECT_TRUE(t.log().Contains("no sign-in today"));
    // Index 6 is the line right after the six above, so the step following the failed sign-in did
    // run.
    EXPECT_EQ(InfoLines().at(6), "NoxaBaseSDK Is Sunset...");
}

TEST_F(GameAppDelegateTest, FirstLaunchReportsThenTurnsTheSoundOnHalfASecondLater) {
    GameAppDelegate& d = Make();
    t.Step();  // its first frame: the first launch
    EXPECT_EQ(sink->events, std::vector<std::string>{"FirstLaunch music off"});
    // 0.4 seconds is short of the half second; the further 0.2 makes 0.6 and passes it.
    t.RunFor(0.4);
    EXPECT_FALSE(AudioManager::IsSoundOn());
    t.RunFor(0.2);
    EXPECT_TRUE(AudioManager::IsMusicOn());
    EXPECT_TRUE(AudioManager::IsSoundOn());
    EXPECT_TRUE(AudioManager::IsVibrationOn());
    // Outside the entry scene the main game counts as started on the first frame.
    auto* login = d.GetComponent<NoxaBaseSDKAutoQuickLogin>();
    ASSERT_NE(login, nullptr);
    EXPECT_TRUE(login->quickLoginEnabled);
}

TEST_F(GameAppDelegateTest, WithoutTheSdkOnlyItsStepIsSkipped) {
    GameAppDelegate& d = Make(R"(,"enableNoxaBaseSDK":false)");
    t.Step();
    EXPECT_FALSE(t.log().Has("NoxaBaseSDK Is Sunset..."));
    // Sign-in still succeeds and the quick login component is still added, so the switch leaves
    // out the SDK's own step alone.
    EXPECT_TRUE(t.log().Has("Social Login Success"));
    EXPECT_NE(d.GetComponent<NoxaBaseSDKAutoQuickLogin>(), nullptr);
}
