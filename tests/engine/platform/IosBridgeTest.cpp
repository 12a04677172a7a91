/*
 * Checks the iOS calls and the way their results return. A call gives only its immediate status;
 * the later outcome arrives as a JSON message in the NativeMessages queue, addressed to the hub
 * object and method from the game's identity. The recording bridge lets a test send those outcomes
 * by hand, and the desktop bridge answers Unsupported. Item ids and URL schemes are checked before
 * a call is recorded.
 */
#include "engine/core/GameIdentity.h"
#include "engine/platform/IosBridge.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace rf {
namespace {

TEST(IosBridge, ResultsComeBackAsHubMessages) {
    NativeMessages messages;
    RecordingIosBridge ios(messages);
    EXPECT_TRUE(ios.ShowAppProductView("1234567890", true));
    EXPECT_TRUE(ios.OpenUrlScheme("otherapp://open", {"otherapp"}));
    ASSERT_TRUE(ios.SendProductViewEvent(AppProductView::Dismissed, "1234567890"));
    ASSERT_TRUE(ios.SendOpenUrlResult(true));

    // The boolean is recorded as text, and the list of allowed schemes stays on this side of the
    // call.
    EXPECT_EQ(ios.Calls(), (std::vector<IosCall>{{"ShowAppProductView", {"1234567890", "true"}},
                                                 {"OpenUrlScheme", {"otherapp://open"}}}));
    std::vector<NativeMessage> sent = messages.TakeAll();
    ASSERT_EQ(sent.size(), 2u);
    // Both results share one destination, so the receiver can tell them apart only by the
    // messageName inside the text.
    for (const NativeMessage& m : sent) {
        EXPECT_EQ(m.object, Game().nativeHubObject);
        EXPECT_EQ(m.method, Game().nativeHubMethod);
    }
    auto first = nlohmann::json::parse(sent[0].text);
    EXPECT_EQ(first["messageName"], "OnAppProductVCDismissed");
    EXPECT_EQ(first["itunesItemId"], "1234567890");
    auto second = nlohmann::json::parse(sent[1].text);
    EXPECT_EQ(second["messageName"], "OnOpenUrlWithCompletion");
    // The result is a JSON boolean, not the text "true".
    EXPECT_EQ(second["success"], true);
}

TEST(IosBridge, EveryProductViewEventHasItsMessageName) {
    const std::pair<AppProductView, const char*> names[] = {
        {AppProductView::LoadFailed, "OnLoadAppProductFailed"},
        {AppProductView::LoadSuccess, "OnLoadAppProductSuccess"},
        {AppProductView::Presented, "OnShowAppProductVCSuccess"},
        {AppProductView::Dismissed, "OnAppProductVCDismissed"},
        {AppProductView::Unsupported, "OnAppProductVCUnsupported"},
    };
    // The receiving side matches on these exact strings, so a changed spelling would lose the
    // event.
    for (auto [event, name] : names) EXPECT_EQ(AppProductMessageName(event), name);
}

TEST(IosBridge, RefusedArgumentsNeverReachTheSide) {
    NativeMessages messages;
    RecordingIosBridge ios(messages);
    // These are the schemes the double reports as openable; the list passed with each call is a
    // separate condition, the schemes the caller allows.
    ios.openableSchemes = {"otherapp"};
    EXPECT_FALSE(ios.ShowAppProductView("", false));
    EXPECT_FALSE(ios.ShowAppProductView("12\"; x", false));
    EXPECT_FALSE(ios.OpenUrlScheme("javascript:x", {"otherapp"}));
    NativeValue<bool> refused = ios.CanOpenUrlScheme("javascript:x", {"otherapp"});
    // A scheme outside the allowed list gets an ordinary "no", not a failure, so Ok() holds while
    // the value is false.
    EXPECT_TRUE(refused.Ok() && !refused.value);
    EXPECT_TRUE(ios.Calls().empty());
    EXPECT_TRUE(ios.CanOpenUrlScheme("otherapp://x", {"otherapp"}).value);
}

TEST(IosBridge, DesktopAnswersUnsupportedQuietly) {
    DesktopIosBridge ios;
    EXPECT_FALSE(ios.HasNativeSide());
    // Starts before the four calls so that a line from any of them would break the empty check.
    LogCapture log;
    EXPECT_EQ(ios.ShowAppProductView("42", true).status, NativeStatus::Unsupported);
    EXPECT_EQ(ios.CanOpenUrlScheme("otherapp://x", {"otherapp"}).status, NativeStatus::Unsupported);
    EXPECT_EQ(ios.OpenUrlScheme("otherapp://x", {"otherapp"}).status, NativeStatus::Unsupported);
    EXPECT_EQ(ios.ShowAppReview().status, NativeStatus::Unsupported);
    EXPECT_TRUE(log.Lines().empty());  // the store kit writes its own stand-by lines
}

}  // namespace
}  // namespace rf
