/*
 * Checks the exchange between the game and a web page that hosts it. Calls go out as a checked
 * function name plus typed arguments, and answers come back as messages queued in NativeMessages
 * until the game takes them. The recording page uses handlers set by the test to produce those
 * answers; the desktop has no page and reports Unsupported.
 */
#include "engine/platform/HostPage.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

namespace rf {
namespace {

TEST(HostPage, FunctionNamesAreScriptIdentifiers) {
    struct Case {
        const char* name;
        bool ok;
    };
    // Dotted paths are allowed, but each part must be an identifier by itself, so "$app._x1"
    // passes and "a.1b" fails on its second part.
    const Case cases[] = {
        {"getRank", true},   {"console.log", true}, {"$app._x1", true}, {"", false},
        {"1abc", false},     {"a..b", false},       {"a.", false},      {".a", false},
        {"alert(1)", false}, {"a;b", false},        {"a b", false},     {"a.1b", false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsPageFunctionName(c.name), c.ok) << c.name;
}

TEST(HostPage, ArgumentsTravelAsDataNotScript) {
    nlohmann::json args =
        PageArgsToJson({std::string("\"); alert(1); (\""), std::int64_t{-7}, 1.5, true});
    // The quotes inside the text are escaped, so it stays a single JSON string. The integer,
    // fraction and boolean keep their own types.
    EXPECT_EQ(args.dump(), R"(["\"); alert(1); (\"",-7,1.5,true])");
}

TEST(HostPage, RecordedPageAnswersThroughTheMessageQueue) {
    NativeMessages messages;
    RecordingHostPage page(messages);
    page.OnCall("getRank", [](const std::vector<PageArg>&) {
        return NativeMessage{"GameZelmoBridge", "FromH5GetRankCallback",
                             R"({"code":10000,"data":[{"rank":1,"score":250}]})"};
    });
    EXPECT_TRUE(page.Call("getRank"));
    EXPECT_TRUE(page.Call("reportScore", {std::int64_t{5}}));
    EXPECT_FALSE(page.Call("alert(document.cookie)", {}));
    EXPECT_TRUE(page.SendToGame("GameZelmoBridge", "FromH5Message", "hello"));

    // The refused name is absent, while reportScore is recorded although no handler was set for
    // it.
    EXPECT_EQ(page.Calls(),
              (std::vector<PageCall>{{"getRank", {}}, {"reportScore", {std::int64_t{5}}}}));
    std::vector<NativeMessage> sent = messages.TakeAll();
    // One message is the getRank handler's answer and the other was sent directly; reportScore has
    // no handler and so queues nothing.
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].method, "FromH5GetRankCallback");
    EXPECT_EQ(sent[1], (NativeMessage{"GameZelmoBridge", "FromH5Message", "hello"}));
}

TEST(HostPage, DesktopHasNoPage) {
    DesktopHostPage page;
    LogCapture log;
    EXPECT_FALSE(page.Available());
    EXPECT_EQ(page.Call("console.log", {std::string("x")}).status, NativeStatus::Unsupported);
    EXPECT_TRUE(log.Has("Page call console.log: no hosting page"));
}

}  // namespace
}  // namespace rf
