/*
 * Sends messages carrying different kinds of argument to a component whose operations record what
 * they receive, and checks that a JSON object reaches only an operation declared to take one. The
 * first test calls SendMessage from code and reads three witnesses: the returned number, the
 * sink's call count and the engine's error log. The second sends the object through a button's
 * onClick binding read from scene text.
 */
#include <gtest/gtest.h>

#include "engine/core/scene/FieldTraits.h"
#include "engine/ui/Button.h"
#include "support/TestEngine.h"

using namespace rf;
using rf::test::TestEngine;

namespace {

// Keeps the last argument each operation received.
class ArgumentSink : public Component {
public:
    Json object;
    std::string text;
    bool flag = false;
    // Rises in every operation, TakeNothing included, so an unchanged count proves that a refused
    // message ran none of them.
    int calls = 0;
    void TakeObject(const Json& o) {
        object = o;
        ++calls;
    }
    void TakeText(const std::string& t) {
        text = t;
        ++calls;
    }
    void TakeFlag(bool b) {
        flag = b;
        ++calls;
    }
    void TakeNothing() { ++calls; }
};
RF_COMPONENT(ArgumentSink) {
    t.Method("TakeObject", &ArgumentSink::TakeObject);
    t.Method("TakeText", &ArgumentSink::TakeText);
    t.Method("TakeFlag", &ArgumentSink::TakeFlag);
    t.Method("TakeNothing", &ArgumentSink::TakeNothing);
}

JsonObject Map() {
    return JsonObject{Json{{"completed", true}, {"activityType", "android"}}};
}

TEST(MessageArgument, AJsonObjectGoesOnlyWhereOneIsDeclared) {
    TestEngine t;
    GameObject& o = GameObject::Create("Sink");
    auto& sink = o.AddComponent<ArgumentSink>();

    EXPECT_EQ(o.SendMessage("TakeObject", Map()), 1);
    EXPECT_EQ(sink.object, Map().value);

    // The first row passes a text that would parse as JSON and is refused all the same: the kind
    // of the value decides, not its content.
    struct Refused {
        const char* operation;
        Value argument;
        const char* error;
    } refused[] = {
        {"TakeObject", Value(std::string(R"({"completed":true})")),
         "takes a JSON object, not a text"},
        {"TakeObject", Value(), "takes a JSON object, not no argument"},
        {"TakeText", Map(), "takes a text, not a JSON object"},
        {"TakeFlag", Map(), "takes a bool, not a JSON object"},
        {"TakeNothing", Map(), "takes no argument, not a JSON object"},
    };
    for (const Refused& r : refused) {
        SCOPED_TRACE(r.operation);
        // The count runs on from earlier sends, so each row compares with its own start; clearing
        // the log likewise ties the single error to this row.
        const int before = sink.calls;
        t.log().Clear();
        EXPECT_EQ(o.SendMessage(r.operation, r.argument), 0);
        EXPECT_EQ(sink.calls, before);
        EXPECT_TRUE(t.log().Contains(r.error));
        EXPECT_EQ(t.log().CountLevel(LogLevel::Error), 1);
    }
    // Other kinds convert as they always did.
    EXPECT_EQ(o.SendMessage("TakeFlag", Value(1)), 1);
    // The number 1 arrives as true, and below a text sent to an operation without a parameter is
    // dropped, though a JSON object was refused there.
    EXPECT_TRUE(sink.flag);
    EXPECT_EQ(o.SendMessage("TakeNothing", Value(std::string("ignored"))), 1);
}

TEST(MessageArgument, SceneBindingsCarryObjectsAndArraysCarryNothing) {
    EXPECT_EQ(KindOf(ValueFromJson(Json::parse(R"({"a":1})"))), ValueKind::Object);
    EXPECT_EQ(KindOf(ValueFromJson(Json::parse("[1,2]"))), ValueKind::None);

    TestEngine t;
    t.LoadScene(R"({"objects": [
      { "name": "Sink", "id": "sink", "components": [ { "type": "ArgumentSink" } ] },
      { "name": "Play", "components": [ { "type": "Button", "onClick": [
          { "target": "sink", "method": "TakeObject", "arg": { "completed": false } } ] } ] }
    ]})");
    // The click runs the binding, whose target is the id "sink" and not the object name "Sink".
    GameObject::Find("Play")->GetComponent<Button>()->Click();
    auto* sink = GameObject::Find("Sink")->GetComponent<ArgumentSink>();
    ASSERT_NE(sink, nullptr);
    EXPECT_EQ(sink->calls, 1);
    EXPECT_EQ(sink->object, Json::parse(R"({"completed":false})"));
}

}  // namespace
