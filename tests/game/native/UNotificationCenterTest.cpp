#include <gtest/gtest.h>

#include "engine/platform/PlatformSystem.h"
#include "game/native/messages/UNotificationCenter.h"
#include "support/TestEngine.h"

using namespace ringfall;
using rf::test::TestEngine;

namespace {

// Records the messages it is handed under two names.
class RecordingReceiver : public UMessageReceiver {
public:
    std::vector<std::string> got;
    RecordingReceiver() {
        AddHandler("OnLoadAppProductSuccess", &RecordingReceiver::OnSuccess);
        AddHandler("Explode",
                   [](const std::string&) { throw std::runtime_error("handler fault"); });
    }
    void OnSuccess(const std::string& json) { got.push_back(json); }
};

// A second kind with a handler of the same name.
class OtherReceiver : public UMessageReceiver {
public:
    int calls = 0;
    OtherReceiver() {
        AddHandler("OnLoadAppProductSuccess", [this](const std::string&) { ++calls; });
    }
};

// Delivers a message the way the engine does: by operation name to the hub object.
int Send(const std::string& json) {
    rf::GameObject* hub = rf::GameObject::Find(UNotificationCenter::kObjectName);
    return hub ? hub->SendMessage(KilnarMessageReceiver::kEntryName, json) : -1;
}

}  // namespace

TEST(UNotificationCenterTest, InitOnceAndReceiversNeedIt) {
    TestEngine t;
    EXPECT_EQ(UNotificationCenter::AddUMessageReceiver<RecordingReceiver>(), nullptr);
    EXPECT_TRUE(t.log().Has("UNotificationCenter Need To Init"));
    UNotificationCenter::Init();
    UNotificationCenter::Init();
    EXPECT_EQ(t.log().Count("UNotificationCenter Inited"), 1);
    EXPECT_EQ(t.log().Count("UNotificationCenter Was Inited"), 1);
    ASSERT_NE(UNotificationCenter::Instance(), nullptr);
    rf::GameObject& hub = UNotificationCenter::Instance()->GetGameObject();
    EXPECT_EQ(hub.Name(), "UNotificationCenter");
    EXPECT_NE(hub.GetComponent<KilnarMessageReceiver>(), nullptr);
    // Destroying the hub lets a later Init build a new one.
    rf::Destroy(&hub);
    t.Step();
    EXPECT_EQ(UNotificationCenter::Instance(), nullptr);
    UNotificationCenter::Init();
    EXPECT_EQ(t.log().Count("UNotificationCenter Inited"), 2);
}

TEST(UNotificationCenterTest, DispatchTable) {
    TestEngine t;
    UNotificationCenter::Init();
    auto* first = UNotificationCenter::AddUMessageReceiver<RecordingReceiver>();
    auto* second = UNotificationCenter::AddUMessageReceiver<RecordingReceiver>();
    auto* other = UNotificationCenter::AddUMessageReceiver<OtherReceiver>();
    ASSERT_TRUE(first && second && other && first != second);

    const std::string full =
        R"({"messageName":"OnLoadAppProductSuccess","itunesItemId":"123","extra":[1,2]})";
    EXPECT_EQ(Send(full), 1);                               // the one entry point ran
    EXPECT_EQ(first->got, std::vector<std::string>{full});  // the whole text, extra members kept
    EXPECT_EQ(second->got, std::vector<std::string>{full});
    EXPECT_EQ(other->calls, 1);

    struct Dropped {
        std::string text;
        const char* why;  // the warning's reason; nullptr: dropped without a log line
    } dropped[] = {
        {R"({"messageName":"onloadappproductsuccess"})", nullptr},
        {R"({"messageName":"OnKilnarMessageReceive"})", nullptr},
        {R"({"messageName":"Awake"})", nullptr},
        {R"({"other":1})", "no messageName"},
        {R"({"messageName":""})", "no messageName"},
        {R"({"messageName":7})", "no messageName"},
        {R"({"messageName":"OnLoadAppProductSuccess")", "not a JSON object"},
        {"null", "not a JSON object"},
        {"[1]", "not a JSON object"},
        {"", "not a JSON object"},
    };
    for (const auto& d : dropped) {
        t.log().Clear();
        EXPECT_EQ(UNotificationCenter::Instance()->Dispatch(d.text), 0) << d.text;
        if (!d.why) {
            // A name no receiver handles: a chatty native side must not fill the log.
            EXPECT_EQ(t.log().Lines(), std::vector<std::string>{}) << d.text;
            continue;
        }
        ASSERT_EQ(t.log().CountLevel(rf::LogLevel::Warning), 1) << d.text;
        EXPECT_TRUE(t.log().Contains(d.why)) << d.text;
    }
    EXPECT_EQ(first->got.size(), 1u);
    EXPECT_EQ(other->calls, 1);

    // A handler that fails is logged; the hub and later messages go on.
    EXPECT_EQ(UNotificationCenter::Instance()->Dispatch(R"({"messageName":"Explode"})"), 2);
    EXPECT_EQ(t.log().CountLevel(rf::LogLevel::Exception), 2);
    Send(full);
    EXPECT_EQ(first->got.size(), 2u);
}

TEST(UNotificationCenterTest, NativeSideReachesReceiversAcrossSceneLoads) {
    TestEngine t;
    UNotificationCenter::Init();
    auto* receiver = UNotificationCenter::AddUMessageReceiver<RecordingReceiver>();
    rf::SceneManager::LoadSceneFromText("Other", R"({"objects":[]})", rf::LoadSceneMode::Single);
    t.Step(2);
    ASSERT_NE(UNotificationCenter::Instance(), nullptr);
    auto& messages = rf::PlatformSystem::Get().Messages();
    const std::string text = R"({"messageName":"OnLoadAppProductSuccess"})";
    messages.PostToHub(text);
    // A handler's name is no operation of the hub object: the native side cannot call it.
    messages.Post({"UNotificationCenter", "OnLoadAppProductSuccess", text});
    t.Step();
    EXPECT_EQ(receiver->got, std::vector<std::string>{text});
    EXPECT_TRUE(t.log().Contains("dropped: no operation OnLoadAppProductSuccess"));
}
