/*
 * Checks how records that list their own members are turned into JSON text and back. Message
 * describes itself through JsonFields and goes through Deserialize and Serialize, which put up
 * with unknown and absent members, while Plain uses a RecordBuilder and goes through FromJson,
 * which refuses a member it does not know. Failures arrive as rf::JsonError, and for a wrongly
 * typed value the text names the path to it, such as $.ids[1].
 */
#include <gtest/gtest.h>

#include "game/common/JsonHelper.h"

using namespace ringfall;

namespace {

// Travels as its number: "kind": 2 is read as Shown, and the default None is written as 0.
enum class Kind { None = 0, Shown = 2 };

// Covers text, a number, an optional, a list, an enum, a map and a pointer to its own type, which
// lets records nest and even loop. The defaults "none" and 7 tell a member that was absent from
// the text apart from one read as empty or 0.
struct Message {
    std::string messageName = "none";
    int code = 7;
    std::optional<std::string> note;
    std::vector<int> ids;
    Kind kind = Kind::None;
    std::map<std::string, float> scores;
    std::shared_ptr<Message> next;
    // Members are written in the order of these Field calls, so reordering them breaks the exact
    // texts expected below.
    static void DescribeJson(JsonFields<Message>& f) {
        f.Field("messageName", &Message::messageName).Field("code", &Message::code);
        f.Field("note", &Message::note).Field("ids", &Message::ids).Field("kind", &Message::kind);
        f.Field("scores", &Message::scores).Field("next", &Message::next);
    }
};

struct Plain {
    std::string name;
    int level = 1;
    static void Describe(rf::RecordBuilder<Plain>& r) {
        r.Field("name", &Plain::name);
        r.Field("level", &Plain::level);
    }
};

}  // namespace

TEST(JsonHelperTest, ReadingSkipsUnknownMembersAndKeepsDefaults) {
    // The skipped "extra" holds a list inside an object, so the reader has to pass over a whole
    // nested value, not just one token.
    Message m = *JsonHelper::Deserialize<Message>(
        R"({ "messageName": "OnProductPageShown", "extra": { "deep": [1, 2] }, "ids": [4, 5],
             "kind": 2, "note": null, "next": { "code": 9 }, "scores": { "a": 1.5 } })");
    EXPECT_EQ(m.messageName, "OnProductPageShown");
    EXPECT_EQ(m.code, 7);
    EXPECT_FALSE(m.note);
    EXPECT_EQ(m.ids, (std::vector<int>{4, 5}));
    EXPECT_EQ(m.kind, Kind::Shown);
    EXPECT_FLOAT_EQ(m.scores.at("a"), 1.5f);
    ASSERT_TRUE(m.next);
    // The nested record starts from the same defaults: only code was given, so it becomes 9 and
    // messageName stays "none".
    EXPECT_EQ(m.next->code, 9);
    EXPECT_EQ(m.next->messageName, "none");
}

TEST(JsonHelperTest, CompactLeavesNullsOutAndTheOtherFormWritesThem) {
    Message m;
    m.messageName = "Hi";
    m.code = 3;
    // Only the unset note and next disappear in the compact form; the empty list and map are
    // values and are still written.
    EXPECT_EQ(JsonHelper::Serialize(m, true),
              R"({"messageName":"Hi","code":3,"ids":[],"kind":0,"scores":{}})");
    EXPECT_EQ(JsonHelper::Serialize(m, false),
              R"({"messageName":"Hi","code":3,"note":null,"ids":[],"kind":0,"scores":{},)"
              R"("next":null})");
    m.note = "n";
    Message back = *JsonHelper::Deserialize<Message>(JsonHelper::Serialize(m, true));
    EXPECT_EQ(back.note, "n");
    EXPECT_EQ(back.messageName, "Hi");
}

TEST(JsonHelperTest, AMemberThatLoopsBackIsLeftOut) {
    auto a = std::make_shared<Message>();
    auto b = std::make_shared<Message>();
    a->next = b;
    // The two records now own each other. Writing starts at a, goes into b, and leaves out b's
    // next because it leads back to a, which is still being written.
    b->next = a;
    EXPECT_EQ(JsonHelper::Serialize(*a, true),
              R"({"messageName":"none","code":7,"ids":[],"kind":0,"scores":{},)"
              R"("next":{"messageName":"none","code":7,"ids":[],"kind":0,"scores":{}}})");
    // Breaks the ring of shared pointers, which would otherwise keep both records alive after the
    // test.
    b->next.reset();
}

TEST(JsonHelperTest, BadTextsFailWithTheMemberNamed) {
    struct Case {
        const char* text;
        const char* piece;
    } cases[] = {
        {R"({ "code": )", "malformed JSON"},
        {R"({ "code": "x" })", "$.code: expected a whole number"},
        {R"({ "code": 3000000000 })", "$.code: expected a whole number in range"},
        {R"({ "code": true })", "$.code: expected a whole number"},
        {R"({ "code": 1.5 })", "$.code: expected an integer"},
        {R"({ "ids": [1, "2"] })", "$.ids[1]: expected a whole number"},
        {R"({ "next": 5 })", "$.next: expected an object"},
        {R"([1, 2])", "$: expected an object"},
    };
    // Each message only has to contain its piece. 3000000000 is a whole number but exceeds the
    // 32-bit maximum 2147483647, so it fails on range, not on type.
    for (const Case& c : cases) {
        try {
            JsonHelper::Deserialize<Message>(c.text);
            ADD_FAILURE() << c.text << " was read";
        } catch (const rf::JsonError& e) {
            EXPECT_NE(std::string(e.what()).find(c.piece), std::string::npos)
                << c.text << ": " << e.what();
        }
    }
    // Each level of a record recurses once: a text nested past the limit is refused unread.
    std::string deep;
    // Builds 10000 opening levels around an innermost {}, far beyond the limit of 256.
    for (int i = 0; i < 10000; ++i) deep += R"({"next":)";
    deep += "{}" + std::string(10000, '}');
    EXPECT_THROW(
        {
            try {
                JsonHelper::Deserialize<Message>(deep);
            } catch (const rf::JsonError& e) {
                EXPECT_STREQ(e.what(), "JSON: nested deeper than 256 levels");
                // Rethrown so that the surrounding EXPECT_THROW still sees the error after its
                // text has been compared.
                throw;
            }
        },
        rf::JsonError);
}

TEST(JsonHelperTest, NullGivesNoRecordAndFloatsKeepTheirShortestText) {
    // A null text gives an empty result, with or without blanks around it, whereas {} gives a
    // record made of defaults. Callers have to test the result before using it.
    EXPECT_FALSE(JsonHelper::Deserialize<Message>("null"));
    EXPECT_FALSE(JsonHelper::Deserialize<Message>("  null \n"));
    EXPECT_TRUE(JsonHelper::Deserialize<Message>("{}"));
    Message m;
    m.messageName = "f";
    // Floats are written with the fewest digits that read back to the same float. Widened to
    // double first, 0.1f would come out as 0.10000000149011612. The third value is the largest
    // finite float.
    m.scores = {{"a", 0.1f}, {"b", 1.5f}, {"c", 3.4028235e38f}, {"d", -2.2e-7f}};
    EXPECT_EQ(JsonHelper::Serialize(m, true),
              R"({"messageName":"f","code":7,"ids":[],"kind":0,)"
              R"("scores":{"a":0.1,"b":1.5,"c":3.4028235e+38,"d":-2.2e-07}})");
    // The maps are compared exactly, without a tolerance, so the written digits must restore every
    // bit of the four values.
    EXPECT_EQ(JsonHelper::Deserialize<Message>(JsonHelper::Serialize(m, true))->scores, m.scores);
}

TEST(JsonHelperTest, ParseObjectAndTheStrictReader) {
    rf::Json o = JsonHelper::ParseObject(R"({ "messageName": "X", "data": { "rank": 3 } })");
    EXPECT_EQ(o["data"]["rank"], 3);
    // A list is well-formed JSON but not an object, and "{" is cut short; both end in the same
    // error type.
    EXPECT_THROW(JsonHelper::ParseObject("[1]"), rf::JsonError);
    EXPECT_THROW(JsonHelper::ParseObject("{"), rf::JsonError);

    Plain p = JsonHelper::FromJson<Plain>(R"({ "name": "n" })");
    EXPECT_EQ(p.name, "n");
    EXPECT_EQ(p.level, 1);
    // The same text without "other" was accepted above, so the unknown member alone causes the
    // error.
    EXPECT_THROW(JsonHelper::FromJson<Plain>(R"({ "name": "n", "other": 1 })"), rf::JsonError);
}
