/*
 * Runs the platform services inside a test engine and checks what game components see of them.
 * Messages, answers of the recorded native sides and alert presses are held until a frame runs, so
 * the tests post first, check in places that nothing has arrived yet, and then call Step. Settings
 * are taken while the engine is being built and must be in the configuration or the environment
 * before that. Where a later run matters, one engine is destroyed and another is built on the same
 * data folder.
 */
#include "engine/core/GameIdentity.h"
#include "engine/platform/PlatformSystem.h"
#include "engine/storage/Prefs.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <set>
#include <thread>

#include "support/TestEngine.h"

using namespace rf;
using rf::test::TestEngine;

namespace {

// Keeps every text its named operations receive.
class MessageReceiver : public Component {
public:
    std::vector<std::string> received;
    std::set<std::thread::id> threads;  // the threads the operations ran on
    // The prefix records which operation was called, so a text delivered to the wrong one shows up
    // in the comparison.
    void OnKilnarMessageReceive(std::string text) {
        received.push_back("hub:" + text);
        threads.insert(std::this_thread::get_id());
    }
    void FromH5GetRankCallback(std::string text) { received.push_back("rank:" + text); }
};
// A message finds its operation by these names; one that is not registered is dropped with a log
// line, as NoSuchOperation is below.
RF_COMPONENT(MessageReceiver) {
    t.Method("OnKilnarMessageReceive", &MessageReceiver::OnKilnarMessageReceive);
    t.Method("FromH5GetRankCallback", &MessageReceiver::FromH5GetRankCallback);
}

// A social platform that is a component, as the game's platforms are.
class ComponentPlatform : public Component, public DefaultSocialPlatform {};
RF_COMPONENT(ComponentPlatform) {}

}  // namespace

TEST(PlatformSystem, NativeMessagesReachTheNamedObjectAtTheNextFrame) {
    TestEngine t;
    PlatformSystem& platform = PlatformSystem::Get();
    GameObject& hub = GameObject::Create(Game().nativeHubObject);
    auto& receiver = hub.AddComponent<MessageReceiver>();
    GameObject& hidden = GameObject::Create("Hidden");
    // The hidden object gets a receiver too, so its message can be dropped only because the object
    // is inactive and not for want of the operation.
    hidden.AddComponent<MessageReceiver>();
    hidden.SetActive(false);

    // Of the four messages only the first can be delivered. The queue accepts the others as well,
    // since it checks only their form; whether the target exists is decided at delivery.
    ASSERT_TRUE(platform.Messages().PostToHub(R"({"messageName":"OnLoadAppProductSuccess"})"));
    ASSERT_TRUE(platform.Messages().Post({"Nobody", "OnKilnarMessageReceive", "{}"}));
    ASSERT_TRUE(platform.Messages().Post({"Hidden", "OnKilnarMessageReceive", "{}"}));
    ASSERT_TRUE(platform.Messages().Post({Game().nativeHubObject, "NoSuchOperation", "x"}));
    EXPECT_TRUE(receiver.received.empty());
    t.Step();
    EXPECT_EQ(receiver.received,
              std::vector<std::string>{R"(hub:{"messageName":"OnLoadAppProductSuccess"})"});
    EXPECT_TRUE(t.log().Has("Native message for 'Nobody' dropped: no such active object"));
    EXPECT_TRUE(t.log().Has("Native message for 'Hidden' dropped: no such active object"));
    EXPECT_TRUE(
        t.log().Has("Native message for 'UNotificationCenter' dropped: no operation "
                    "NoSuchOperation"));
}

TEST(PlatformSystem, MessagesFromANativeThreadArriveInOrderOnTheMainThread) {
    TestEngine t;
    PlatformSystem& platform = PlatformSystem::Get();
    auto& receiver = GameObject::Create(Game().nativeHubObject).AddComponent<MessageReceiver>();
    constexpr int kCount = 300;
    std::atomic<int> refused = 0;
    // The thread uses the test's locals by reference, so it has to be joined before they go out of
    // scope.
    std::thread native([&] {
        for (int i = 0; i < kCount; ++i) {
            if (!platform.Messages().PostToHub(std::to_string(i))) ++refused;
            // The pauses, at 0, 50 and so on up to 250, spread the posts over several frames, so
            // delivery and posting overlap.
            if (i % 50 == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (receiver.received.size() < kCount && std::chrono::steady_clock::now() < giveUp) t.Step();
    native.join();
    // One more frame after the join delivers whatever was posted after the last frame of the loop,
    // should the loop have run out of time.
    t.Step();
    EXPECT_EQ(refused, 0);
    // The set holds each thread once, so equality with the current thread's id rules out a
    // delivery on the native thread.
    EXPECT_EQ(receiver.threads, std::set{std::this_thread::get_id()})
        << "delivered on the main thread only";
    std::vector<std::string> expected;
    for (int i = 0; i < kCount; ++i) expected.push_back("hub:" + std::to_string(i));
    EXPECT_EQ(receiver.received, expected);
}

TEST(PlatformSystem, RecordedNativeSidesAnswerThroughMessages) {
    TestEngine t;
    PlatformSystem& platform = PlatformSystem::Get();
    PlatformRecorders fakes = platform.UseRecorders();
    auto& hub = GameObject::Create(Game().nativeHubObject).AddComponent<MessageReceiver>();
    auto& bridge = GameObject::Create("GameZelmoBridge").AddComponent<MessageReceiver>();
    // The page's answer is an ordinary message with its own target, so it goes through the same
    // queue and reaches the bridge object, not the hub.
    fakes.page.OnCall("getRank", [](const std::vector<PageArg>&) {
        return NativeMessage{"GameZelmoBridge", "FromH5GetRankCallback", R"({"code":10000})"};
    });

    EXPECT_TRUE(platform.Page().Call("getRank"));
    EXPECT_TRUE(platform.Ios().OpenUrlScheme("otherapp://x", {"otherapp"}));
    // This plays the native side's later reply to the URL call above, which comes back to the hub
    // as a message with success set to false.
    EXPECT_TRUE(fakes.ios.SendOpenUrlResult(false));
    t.Step();
    EXPECT_EQ(bridge.received, std::vector<std::string>{R"(rank:{"code":10000})"});
    EXPECT_EQ(hub.received,
              std::vector<std::string>{
                  R"(hub:{"messageName":"OnOpenUrlWithCompletion","success":false})"});
    EXPECT_EQ(fakes.ios.Calls().size(), 1u);
}

TEST(PlatformSystem, AlertCompletionArrivesOnTheFrameAfterThePress) {
    TestEngine t;
    PlatformSystem& platform = PlatformSystem::Get();
    // The desktop alerts answer at once in a headless run; the completion still waits a frame.
    std::vector<int> pressed;
    // The number passed on is the button's position in the list: the headless answer 2 is "Later",
    // the last of the three.
    ASSERT_TRUE(platform.Alerts().Show({"Rate Us", "?", {"Rate", "Decline", "Later"}},
                                       [&](int i) { pressed.push_back(i); }));
    EXPECT_TRUE(pressed.empty());
    t.Step();
    EXPECT_EQ(pressed, std::vector<int>{2});

    // From here on the alerts are recorded and nothing answers them by itself, so the three frames
    // below pass without a completion until Press is called.
    RecordingAlerts& alerts = platform.UseRecorders().alerts;
    ASSERT_TRUE(
        platform.Alerts().Show({"T", "M", {"Ok", "Cancel"}}, [&](int i) { pressed.push_back(i); }));
    t.Step(3);
    alerts.Press(0);
    EXPECT_EQ(pressed.size(), 1u);
    t.Step();
    EXPECT_EQ(pressed, (std::vector<int>{2, 0}));
}

TEST(PlatformSystem, FeedFileSettingFeedsTheHub) {
    std::string dir = test::MakeTempDir();
    std::string feed = dir + "/feed.jsonl";
    std::ofstream(feed).close();  // the file must be there when the engine starts
    EngineConfig config = TestEngine::DefaultConfig();
    config.options[PlatformSystem::kFeedSetting] = feed;
    TestEngine t(config);
    auto& hub = GameObject::Create(Game().nativeHubObject).AddComponent<MessageReceiver>();
    // A frame runs on the empty file first, so the line below is one that is added while the feed
    // is already being followed.
    t.Step();
    std::ofstream(feed, std::ios::app) << R"({"text": {"messageName": "OnAppProductVCDismissed"}})"
                                       << "\n";
    // The test does not fix which frame reads the file, so it waits for the message up to a limit
    // instead of running a single frame.
    ASSERT_TRUE(t.RunUntil([&] { return !hub.received.empty(); }, 60));
    EXPECT_EQ(hub.received[0], R"(hub:{"messageName":"OnAppProductVCDismissed"})");
    test::RemoveTree(dir);
}

TEST(PlatformSystem, DeviceIdIsMadeOnceAndKeptInThePreferences) {
    std::string dir = test::MakeTempDir();
    EngineConfig config = TestEngine::DefaultConfig();
    // The three engines below share this folder, which is how the identifier passes from one run
    // to the next. Each block destroys its engine before the next one is built.
    config.dataDir = dir;
    std::string first;
    {
        TestEngine t(config);
        EXPECT_FALSE(Prefs::HasKey(kDeviceIdKey)) << "made on first use, not before";
        first = PlatformSystem::Get().Device().DeviceId();
        EXPECT_TRUE(IsUuid(first));
        EXPECT_EQ(Prefs::GetString(kDeviceIdKey), first);
    }
    {
        TestEngine t(config);  // a later run on the same data folder
        EXPECT_EQ(PlatformSystem::Get().Device().DeviceId(), first);
    }
    {
        TestEngine t(config);
        // A stored value that is not a UUID is not handed out: a new identifier is made and takes
        // its place in the preferences.
        Prefs::SetString(kDeviceIdKey, "not-a-uuid");
        std::string replaced = PlatformSystem::Get().Device().DeviceId();
        EXPECT_TRUE(IsUuid(replaced));
        EXPECT_NE(replaced, first);
        EXPECT_EQ(Prefs::GetString(kDeviceIdKey), replaced);
    }
    test::RemoveTree(dir);
}

TEST(PlatformSystem, SettingsChooseTheLanguageAndTheAppIdentifier) {
    EngineConfig config = TestEngine::DefaultConfig();
    // One setting drives two things: the device reports French, and the localization starts with
    // its French table.
    config.options[PlatformSystem::kLanguageSetting] = "fr_FR";
    config.options[PlatformSystem::kAppIdentifierSetting] = "org.example.tower";
    {
        TestEngine t(config);
        PlatformSystem& platform = PlatformSystem::Get();
        Localization& loc = platform.GetLocalization();
        EXPECT_EQ(platform.Device().Language(), SystemLanguage::French);
        EXPECT_EQ(loc.CurrentLanguage(), "French");
        EXPECT_EQ(loc.Translate("RateShareHelperActionLater"), "Plus tard");
        EXPECT_EQ(platform.Device().AppIdentifier(), "org.example.tower");
    }
    // Such values on the command line are refused at start (EngineConfigTest); from the
    // environment they fall back to the defaults with a warning.
    config.options.clear();
    const std::string language = Game().environmentPrefix + "_LANGUAGE";
    const std::string identifier = Game().environmentPrefix + "_APP_IDENTIFIER";
    setenv(language.c_str(), "Klingon", 1);
    // The "&" and "=" cannot be part of a package name, so the identifier falls back to the game's
    // own.
    setenv(identifier.c_str(), "x&referrer=evil", 1);
    TestEngine t(config);
    // The engine has already taken the values while it was built, so they can be removed here;
    // left in place they would reach the engines of later tests.
    unsetenv(language.c_str());
    unsetenv(identifier.c_str());
    EXPECT_EQ(PlatformSystem::Get().GetLocalization().CurrentLanguage(), "English");
    EXPECT_EQ(PlatformSystem::Get().Device().AppIdentifier(), Game().appIdentifier);
    EXPECT_TRUE(t.log().Contains("is not a package name"));
    EXPECT_TRUE(t.log().Contains("names no known language"));
}

TEST(PlatformSystem, AComponentPlatformIsActiveWhileItsObjectLives) {
    TestEngine t;
    SocialSlot& social = PlatformSystem::Get().Social();
    EXPECT_TRUE(social.IsDefaultActive());
    GameObject& object = GameObject::Create("Platform");
    auto& platform = object.AddComponent<ComponentPlatform>();
    social.Activate(platform);
    // The component has two base classes, so its social part may lie at another address than the
    // component itself; the cast gives the pointer that the slot hands out.
    EXPECT_EQ(&social.Active(), static_cast<SocialPlatform*>(&platform));
    Destroy(&object);
    // The object, and the platform with it, is gone after this frame. The slot must then be back
    // on the default and not refer to the destroyed component.
    t.Step();
    EXPECT_TRUE(social.IsDefaultActive());
    EXPECT_NE(social.Active().GetLocalUser(), nullptr);
}
