/*
 * Holds the nesting limit of JSON text in place, first on the parser and then on readers of
 * outside text. Parse throws and TryParse returns an error, with the same wording after the
 * prefix. The second test hands too deep a text to the message feed, the language table and the
 * scene loader, which each report the refusal in their own way.
 */
#include <gtest/gtest.h>

#include "engine/core/Json.h"
#include "engine/core/scene/Scene.h"
#include "engine/platform/Localization.h"
#include "engine/platform/NativeMessages.h"
#include "support/TestEngine.h"

using namespace rf;

namespace {

// depth nested arrays around a value: [[[...1...]]]
std::string Nested(int depth, std::string_view open = "[", std::string_view close = "]") {
    std::string text;
    for (int i = 0; i < depth; ++i) text += open;
    text += "1";
    for (int i = 0; i < depth; ++i) text += close;
    return text;
}

}  // namespace

TEST(JsonDepthTest, TheLimitIsCountedOverArraysAndObjectsButNotInsideStrings) {
    // The outer object is level 1, the array 2 and the inner object 3; the brackets in the string
    // add nothing.
    EXPECT_EQ(json::NestingDepth(R"({"a": [1, {"b": "[[[{{{"}], "c": []})"), 3);
    // The escaped quote does not end the first string, so its brackets stay text. The escaped
    // backslash does not hide the next closing quote, so [2] is seen and makes the depth 2.
    EXPECT_EQ(json::NestingDepth(R"(["\"[[[", "\\", [2]])"), 2);
    EXPECT_NO_THROW(json::Parse(Nested(json::kMaxDepth)));
    EXPECT_TRUE(json::TryParse(Nested(json::kMaxDepth)));

    std::string deepObject;
    for (int i = 0; i < json::kMaxDepth + 1; ++i) deepObject += "{\"k\":";
    deepObject += "1" + std::string(json::kMaxDepth + 1, '}');
    // One level too many in arrays and in objects, then a text so deep that a parser recursing per
    // level could exhaust the call stack.
    for (const std::string& text : {Nested(json::kMaxDepth + 1), deepObject, Nested(100000)}) {
        try {
            json::Parse(text, "reply");
            ADD_FAILURE() << "a text nested " << json::NestingDepth(text) << " deep parsed";
        } catch (const JsonError& e) {
            EXPECT_STREQ(e.what(), "reply: nested deeper than 256 levels");
        }
        const Result<Json> parsed = json::TryParse(text);
        EXPECT_FALSE(parsed);
        EXPECT_EQ(parsed.Error(), "JSON: nested deeper than 256 levels");
    }
}

TEST(JsonDepthTest, EveryReaderOfOutsideTextRefusesDeepNesting) {
    // A native message feed line and the text it carries.
    std::string feed = "{\"text\": " + Nested(70000) + "}\n{\"text\": \"fine\"}\n";
    NativeMessageFeedResult read = ParseNativeMessageFeed(feed, "feed.jsonl");
    ASSERT_EQ(read.messages.size(), 1u);
    EXPECT_EQ(read.errors,
              (std::vector<std::string>{"feed.jsonl:1: JSON: nested deeper than 256 levels"}));

    // A language table.
    LanguageTableRead table =
        ParseLanguageTable("{\"language\": \"English\", \"x\": " + Nested(5000) + "}", "en.json");
    EXPECT_FALSE(table.table);
    EXPECT_EQ(table.errors, (std::vector<std::string>{"en.json: not a JSON object"}));

    // A scene.
    test::TestEngine t;
    try {
        SceneManager::LoadSceneFromText("Deep", "{\"objects\": " + Nested(5000) + "}");
        ADD_FAILURE() << "the deep scene loaded";
    } catch (const SceneError& e) {
        EXPECT_STREQ(e.what(), "Deep: JSON: nested deeper than 256 levels");
    }
}
