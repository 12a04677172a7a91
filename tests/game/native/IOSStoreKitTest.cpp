/*
 * Drives IOSStoreKit in both directions: outgoing calls are checked on a recording iOS side or in
 * the log, and answers come in as JSON texts posted to the message hub. A test that expects
 * answers starts the hub with its receiver, sends a message, and steps the engine so that the
 * handlers run. Tests that call UseRecorders read back recorded calls and opened URLs; the
 * stand-by test installs none and reads log lines. Handlers and completions write into local
 * vectors, so both the order and the number of calls are checked.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/platform/PlatformSystem.h"
#include "game/native/messages/IOSStoreKit.h"
#include "game/native/messages/UNotificationCenter.h"
#include "support/TestEngine.h"

using namespace ringfall;
using rf::test::TestEngine;

namespace {

// A hub with the store-kit receiver, as the delegate starts it.
void StartHub() {
    UNotificationCenter::Init();
    // A fatal assertion leaves only this helper, not the test that called it, so after a failure
    // here the test goes on without a receiver.
    ASSERT_NE(UNotificationCenter::AddUMessageReceiver<IOSStoreKitUMessageReceiver>(), nullptr);
}

// Sends a message text through the hub the way the native side reaches it.
void Send(TestEngine& t, const std::string& json) {
    rf::PlatformSystem::Get().Messages().PostToHub(json);
    // Checks after a Send count on this frame having run, since handlers are expected to have been
    // called by the end of it.
    t.Step();
}

// The value is pasted in unquoted, so the caller picks its JSON type: true makes a boolean, while
// a text with its own quotes makes a string.
std::string OpenUrlMessage(const std::string& success) {
    return R"({"messageName":"OnOpenUrlWithCompletion","success":)" + success + "}";
}

}  // namespace

TEST(IOSStoreKitTest, ProductEventsReachEveryHandler) {
    TestEngine t;
    StartHub();
    // Without a handler a message does nothing.
    Send(t, R"({"messageName":"OnLoadAppProductSuccess","itunesItemId":"1"})");
    std::vector<std::string> seen;
    auto& event = IOSStoreKit::onAppProductViewEvent();
    // Each handler copies the pointer to its literal, which stays valid after the loop, but holds
    // seen by reference. Calls are expected in the order of adding, a before b.
    for (const char* who : {"a", "b"})
        event.Add([&seen, who](AppProductViewEvent e, const std::string& id) {
            // Packs handler, enum number and id into one text: a dismissal of item 42 seen by the
            // first handler becomes "a3:42".
            seen.push_back(std::string(who) + std::to_string(static_cast<int>(e)) + ":" + id);
        });
    // Ties each message name to the number of its enum value, so reordering AppProductViewEvent
    // fails here.
    const std::pair<const char*, int> names[] = {
        {"OnLoadAppProductFailed", 0},    {"OnLoadAppProductSuccess", 1},
        {"OnShowAppProductVCSuccess", 2}, {"OnAppProductVCDismissed", 3},
        {"OnAppProductVCUnsupported", 4},
    };
    for (auto [name, value] : names) {
        seen.clear();
        // The extra member x shows that members the receiver does not know do no harm.
        Send(t, std::string(R"({"messageName":")") + name + R"(","itunesItemId":"42","x":1})");
        EXPECT_EQ(seen, (std::vector<std::string>{"a" + std::to_string(value) + ":42",
                                                  "b" + std::to_string(value) + ":42"}))
            << name;
    }
    seen.clear();
    Send(t, R"({"messageName":"OnAppProductVCDismissed"})");  // no id: an empty one
    EXPECT_EQ(seen, (std::vector<std::string>{"a3:", "b3:"}));
    seen.clear();
    // An id of the wrong type drops the whole message with a log line, unlike a missing id, which
    // is delivered as an empty one.
    Send(t, R"({"messageName":"OnAppProductVCDismissed","itunesItemId":7})");  // unreadable
    EXPECT_TRUE(seen.empty());
    EXPECT_TRUE(t.log().Contains("IOSStoreKit: message OnAppProductVCDismissed not read"));
    // The recording iOS side answers a product page request with messages of its own.
    auto rec = rf::PlatformSystem::Get().UseRecorders();
    IOSStoreKit::ShowAppProductViewController("42", true);
    EXPECT_EQ(rec.ios.Calls().back(), (rf::IosCall{"ShowAppProductView", {"42", "true"}}));
    rec.ios.SendProductViewEvent(rf::AppProductView::Presented, "42");
    // Cleared after the event is sent but before the step, so only what the step delivers is
    // compared.
    seen.clear();
    t.Step();
    EXPECT_EQ(seen, (std::vector<std::string>{"a2:42", "b2:42"}));
}

TEST(IOSStoreKitTest, SuccessForms) {
    struct Case {
        std::string success;
        // Empty means the value could not be read as a boolean, which is kept apart from a
        // readable false.
        std::optional<bool> read;
    };
    // Texts are matched without regard to case or surrounding blanks, so " TRUE " reads as true.
    // The number 1, null and other words give no value.
    const Case cases[] = {
        {"true", true},       {"false", false},     {"\"true\"", true}, {"\"True\"", true},
        {"\" TRUE \"", true}, {"\"False\"", false}, {"\"yes\"", {}},    {"1", {}},
        {"null", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IOSStoreKitUMessageReceiver::ReadSuccess(OpenUrlMessage(c.success)), c.read)
            << c.success;
    // A missing member gives an empty result, but JSON that is not an object throws, so a caller
    // has to be ready for both.
    EXPECT_EQ(IOSStoreKitUMessageReceiver::ReadSuccess(R"({"messageName":"x"})"), std::nullopt);
    EXPECT_THROW(IOSStoreKitUMessageReceiver::ReadSuccess("[1]"), rf::JsonError);
}

TEST(IOSStoreKitTest, OpenUrlCompletionTakesEveryAnswerUntilTheNextRequest) {
    TestEngine t;
    StartHub();
    auto rec = rf::PlatformSystem::Get().UseRecorders();
    std::vector<bool> got;
    IOSStoreKit::OpenUrlScheme("otherapp://open", [&](bool ok) { got.push_back(ok); });
    EXPECT_EQ(rec.ios.Calls().back().name, "OpenUrlScheme");
    EXPECT_TRUE(IOSStoreKit::HasPendingOpenUrl());
    Send(t, OpenUrlMessage("\" True \""));
    Send(t, OpenUrlMessage("false"));  // a second answer reaches the same completion
    EXPECT_EQ(got, (std::vector<bool>{true, false}));
    // Answers do not end the wait: pending means that a completion is registered, not that no
    // answer has come.
    EXPECT_TRUE(IOSStoreKit::HasPendingOpenUrl());
    got.clear();
    // A new request replaces a waiting one without calling it.
    IOSStoreKit::OpenUrlScheme("otherapp://a", [&](bool) { got.push_back(false); });
    IOSStoreKit::OpenUrlScheme("otherapp://b", [&](bool ok) { got.push_back(ok); });
    Send(t, OpenUrlMessage("\"yes\""));  // not a boolean text: completes nothing
    EXPECT_TRUE(IOSStoreKit::HasPendingOpenUrl());
    Send(t, OpenUrlMessage("true"));
    // The replaced completion would have pushed false whatever its argument, so a single true
    // proves that it was not called.
    EXPECT_EQ(got, std::vector<bool>{true});
    // A URL with a blank is refused before the iOS side: completed false at once.
    IOSStoreKit::OpenUrlScheme("otherapp://a b", [&](bool ok) { got.push_back(ok); });
    EXPECT_EQ(got.back(), false);
    EXPECT_FALSE(IOSStoreKit::HasPendingOpenUrl());
}

TEST(IOSStoreKitTest, StandByFormOnTheDesktop) {
    TestEngine t;
    std::vector<bool> got;
    // An empty URL with a completion is answered false inside the call and leaves out the stand-by
    // line; the case without a completion further down does write it.
    IOSStoreKit::OpenUrlScheme("", [&](bool ok) { got.push_back(ok); });
    EXPECT_FALSE(t.log().Has(IOSStoreKit::kDummyOpenText));
    IOSStoreKit::OpenUrlScheme("otherapp://x", [&](bool ok) { got.push_back(ok); });
    EXPECT_EQ(got, (std::vector<bool>{false, false}));
    EXPECT_EQ(t.log().Count(IOSStoreKit::kDummyOpenText), 1);
    EXPECT_FALSE(IOSStoreKit::HasPendingOpenUrl());
    EXPECT_FALSE(IOSStoreKit::CanOpenAppUrlScheme("otherapp://x"));
    IOSStoreKit::ShowAppProductViewController("42");
    IOSStoreKit::ShowAppReview();
    for (const char* line : {IOSStoreKit::kDummyCanOpenText, IOSStoreKit::kDummyShowText,
                             IOSStoreKit::kDummyReviewText})
        EXPECT_TRUE(t.log().Has(line)) << line;
    EXPECT_FALSE(t.log().Contains("unsupported on this platform"));

    // Refused input is still refused with its warning, and the call still writes its line.
    struct Case {
        const char* what;
        std::function<void()> call;
        const char* line;
        // An empty URL is refused without a warning, while an empty or malformed id and a URL with
        // a blank each cost one.
        int warnings;
    } cases[] = {
        {"empty id", [] { IOSStoreKit::ShowAppProductViewController(""); },
         IOSStoreKit::kDummyShowText, 1},
        {"id 12-34", [] { IOSStoreKit::ShowAppProductViewController("12-34", true); },
         IOSStoreKit::kDummyShowText, 1},
        {"empty URL query", [] { EXPECT_FALSE(IOSStoreKit::CanOpenAppUrlScheme("")); },
         IOSStoreKit::kDummyCanOpenText, 0},
        {"empty URL, no completion", [] { IOSStoreKit::OpenUrlScheme("", nullptr); },
         IOSStoreKit::kDummyOpenText, 0},
        {"unsafe URL",
         [&] { IOSStoreKit::OpenUrlScheme("otherapp://a b", [&](bool ok) { got.push_back(ok); }); },
         IOSStoreKit::kDummyOpenText, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Emptied for each case, so the comparison below allows exactly one info line per call.
        t.log().Clear();
        c.call();
        EXPECT_EQ(t.log().Lines(rf::LogLevel::Info), std::vector<std::string>{c.line});
        EXPECT_EQ(t.log().CountLevel(rf::LogLevel::Warning), c.warnings);
    }
    // Two entries come from the opening calls and one from the URL with a blank; the null
    // completion adds nothing.
    EXPECT_EQ(got, (std::vector<bool>{false, false, false}));
}

TEST(IOSStoreKitTest, StorePagesOpenOnlyStoreIdsOverHttps) {
    TestEngine t;
    auto rec = rf::PlatformSystem::Get().UseRecorders();
    IOSStoreKit::OpenAppStorePage("123456");
    IOSStoreKit::OpenDeveloperPage("987");
    // Each of the four ids is refused with one warning and opens no page: empty, a path step, a
    // query and a blank.
    for (const char* bad : {"", "12/../x", "1?a=b", "12 3"}) IOSStoreKit::OpenAppStorePage(bad);
    EXPECT_EQ(rec.urls.Opened(),
              (std::vector<std::string>{"https://apps.apple.com/app/id123456",
                                        "https://apps.apple.com/developer/id987"}));
    EXPECT_EQ(t.log().CountLevel(rf::LogLevel::Warning), 4);
}

TEST(IOSStoreKitTest, WebOriginIsASettingAndMustBeHttps) {
    rf::EngineConfig config = TestEngine::DefaultConfig();
    // Set before the engine is built, because the origin is checked while the engine starts. The
    // closing slash must not be doubled in the page address.
    config.options[IOSStoreKit::kWebOriginSetting] = "https://store.test/";
    {
        TestEngine t(config);
        auto rec = rf::PlatformSystem::Get().UseRecorders();
        IOSStoreKit::OpenAppStorePage("1");
        EXPECT_EQ(rec.urls.Opened(), std::vector<std::string>{"https://store.test/app/id1"});
    }
    // Any other origin is refused as the run starts, naming the setting and the value.
    for (const char* bad : {"javascript:alert", "http://store.test", "https://", "https:///x",
                            "https://store.test/?q=1", "https://store test"}) {
        SCOPED_TRACE(bad);
        config.options[IOSStoreKit::kWebOriginSetting] = bad;
        // The refusal comes out of the TestEngine constructor, so the failure line is reached only
        // if a bad origin is accepted.
        try {
            TestEngine t(config);
            ADD_FAILURE() << "the run started";
        } catch (const rf::ConfigError& e) {
            // The key is spelled out instead of taken from kWebOriginSetting, so a renamed setting
            // shows up here.
            EXPECT_EQ(std::string(e.what()), std::string("--set store.webOrigin=") + bad +
                                                 ": not an https origin (https://host)");
        }
    }
}

TEST(IOSStoreKitTest, OpenAppStoreHandlerRemovesItsObject) {
    TestEngine t;
    t.LoadScene(R"({"objects":[{"name":"Opener","components":[
        {"type":"OpenAppStoreHandler","itunesItemId":"42"}]}]})");
    // One frame after loading is enough for the object to be gone.
    t.Step();
    EXPECT_EQ(rf::GameObject::Find("Opener"), nullptr);
}
