/*
 * Checks how AnalyticsCenter passes one event on to a shared list of sinks. Recording sinks turn
 * each call into a line of text, so one comparison shows which overload was called, with what
 * values and how often. The list is static and outlives a test, which is why the fixture saves it
 * and puts it back. The remaining tests cover failing sinks, null sinks and sinks that change the
 * list while an event is being delivered.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "game/audiofx/AnalyticsCenter.h"

namespace ringfall {
namespace {

using Parameter = AnalyticsCenter::AnalyticsParameter;

// Keeps each event as a text; runs an optional action inside the name-only form.
class RecordingSink : public AnalyticsCenter::IAnalyticsSink {
public:
    // The tag is put before each kept text, so two sinks that receive the same event can still be
    // told apart.
    explicit RecordingSink(std::string tag = "") : tag_(std::move(tag)) {}
    std::vector<std::string> events;
    // Runs after the event has been kept, so an action that removes its own sink does not lose the
    // event.
    std::function<void()> during;

    void LogEvent(const std::string& name) override {
        Keep(name);
        if (during) during();
    }
    void LogEvent(const std::string& name, const std::vector<Parameter>& parameters) override {
        // Joins all parameters into one line in their given order, for example "Level id=3
        // mode=tap".
        std::string text = name;
        for (const Parameter& p : parameters) text += " " + p.Name() + "=" + p.Value();
        Keep(text);
    }
    // The type written into the text shows which overload was chosen. A number that was quietly
    // converted on the way would appear under the wrong label.
    void LogEvent(const std::string& name, const std::string& p, const std::string& v) override {
        Keep(name + " " + p + "=text:" + v);
    }
    void LogEvent(const std::string& name, const std::string& p, double v) override {
        // std::to_string prints six decimals, so 2.5 is kept as 2.500000.
        Keep(name + " " + p + "=double:" + std::to_string(v));
    }
    void LogEvent(const std::string& name, const std::string& p, std::int32_t v) override {
        Keep(name + " " + p + "=int32:" + std::to_string(v));
    }
    void LogEvent(const std::string& name, const std::string& p, std::int64_t v) override {
        Keep(name + " " + p + "=int64:" + std::to_string(v));
    }

private:
    void Keep(const std::string& text) { events.push_back(tag_ + text); }
    std::string tag_;
};

class ThrowingSink : public RecordingSink {
public:
    // Keeps the event before throwing, and throws only for the name-only form. The override hides
    // the other overloads on this type, but the sinks are held as IAnalyticsSink pointers, through
    // which all forms stay reachable.
    void LogEvent(const std::string& name) override {
        RecordingSink::LogEvent(name);
        throw std::runtime_error("sink failed");
    }
};

// Puts the registration back to what it was, whatever a test did to it.
class AnalyticsCenterTest : public ::testing::Test {
protected:
    void TearDown() override {
        // The list is emptied before the saved sinks go back. Adding a sink that is still
        // registered changes nothing, so a leftover would otherwise keep its place and alter the
        // order.
        for (const auto& s : AnalyticsCenter::Sinks()) AnalyticsCenter::RemoveSink(s);
        for (const auto& s : saved_) AnalyticsCenter::AddSink(s);
    }
    // Filled while the fixture is constructed, before the test body can add or remove a sink.
    std::vector<std::shared_ptr<AnalyticsCenter::IAnalyticsSink>> saved_ = AnalyticsCenter::Sinks();
    rf::LogCapture log_;
};

TEST_F(AnalyticsCenterTest, OnlyTheNullSinkIsRegisteredAtFirst) {
    // This relies on every earlier test having restored the list.
    ASSERT_EQ(AnalyticsCenter::Sinks().size(), 1u);
    EXPECT_EQ(AnalyticsCenter::Sinks()[0], AnalyticsCenter::NullAnalyticsSink::Instance());
    AnalyticsCenter::LogEvent("FirstLaunch");
    EXPECT_TRUE(log_.Lines().empty());
}

TEST_F(AnalyticsCenterTest, EveryOverloadReachesEverySinkOnceInRegistrationOrder) {
    // The null sink stays registered in front of these two, which is why two sinks are still
    // counted at the end, after one has been removed.
    auto a = std::make_shared<RecordingSink>("a:");
    auto b = std::make_shared<RecordingSink>("b:");
    std::vector<std::string> order;
    EXPECT_TRUE(AnalyticsCenter::AddSink(a));
    EXPECT_TRUE(AnalyticsCenter::AddSink(b));
    // The answer is true because the sink is registered, even though this call did not add it. If
    // it were listed twice, each event would show up twice in its record.
    EXPECT_TRUE(AnalyticsCenter::AddSink(a)) << "a second registration changes nothing";
    a->during = [&] { order.push_back("a"); };
    b->during = [&] { order.push_back("b"); };

    AnalyticsCenter::LogEvent("ShareCompleted");
    AnalyticsCenter::LogEvent("Level", {Parameter("id", "3"), Parameter("mode", "tap")});
    AnalyticsCenter::LogEvent("Level", "name", "Map1");
    AnalyticsCenter::LogEvent("Level", "score", 2.5);
    // The braces fix the integer width and with it the overload. The 64-bit value, 2 to the power
    // of 40, would not fit into 32 bits, so a narrowing on the way would change the text.
    AnalyticsCenter::LogEvent("Level", "balls", std::int32_t{7});
    AnalyticsCenter::LogEvent("Level", "ticks", std::int64_t{1} << 40);
    const std::vector<std::string> expected = {
        "ShareCompleted",       "Level id=3 mode=tap",
        "Level name=text:Map1", "Level score=double:2.500000",
        "Level balls=int32:7",  "Level ticks=int64:1099511627776",
    };
    for (const auto& [sink, tag] : {std::pair{a, "a:"}, std::pair{b, "b:"}}) {
        std::vector<std::string> tagged;
        for (const auto& e : expected) tagged.push_back(tag + e);
        EXPECT_EQ(sink->events, tagged);
    }
    // Six events were sent, yet each sink is noted once, since only the name-only form runs the
    // action.
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b"}));

    AnalyticsCenter::RemoveSink(a);
    AnalyticsCenter::RemoveSink(std::make_shared<RecordingSink>());  // never added
    AnalyticsCenter::LogEvent("OpenRatePage");
    // The removed sink keeps its six events and does not get the seventh.
    EXPECT_EQ(a->events.size(), expected.size());
    EXPECT_EQ(b->events.back(), "b:OpenRatePage");
    EXPECT_EQ(AnalyticsCenter::Sinks().size(), 2u);
}

TEST_F(AnalyticsCenterTest, AFailingSinkIsLoggedAndTheOthersStillReceive) {
    auto failing = std::make_shared<ThrowingSink>();
    auto after = std::make_shared<RecordingSink>();
    // The failing sink is registered first, so an exception that escaped the delivery would keep
    // the event from the sink behind it.
    AnalyticsCenter::AddSink(failing);
    AnalyticsCenter::AddSink(after);
    AnalyticsCenter::LogEvent("ShowShareAlert");
    // The second event shows that a sink stays registered after it has thrown: two events give two
    // logged exceptions.
    AnalyticsCenter::LogEvent("ShowShareAlert");
    EXPECT_EQ(after->events, (std::vector<std::string>{"ShowShareAlert", "ShowShareAlert"}));
    EXPECT_EQ(log_.CountLevel(rf::LogLevel::Exception), 2);
    EXPECT_TRUE(log_.Contains("sink failed"));
}

TEST_F(AnalyticsCenterTest, AnEmptySinkIsRefused) {
    EXPECT_FALSE(AnalyticsCenter::AddSink(nullptr));
    EXPECT_EQ(log_.CountLevel(rf::LogLevel::Warning), 1);
    EXPECT_EQ(AnalyticsCenter::Sinks().size(), 1u);
    // A null pointer kept in the list would turn up here as a failed call.
    AnalyticsCenter::LogEvent("FirstLaunch");
    EXPECT_EQ(log_.CountLevel(rf::LogLevel::Exception), 0);
}

// An event goes to the sinks that were registered when it was sent. Walking the live list by
// position would fail: with the null sink in front, third stands at position 3, and after two
// removals it moves to 1, so the walk would pass it by.
TEST_F(AnalyticsCenterTest, SinksChangedDuringAnEventNeitherMissNorDoubleIt) {
    auto first = std::make_shared<RecordingSink>();
    auto second = std::make_shared<RecordingSink>();
    auto third = std::make_shared<RecordingSink>();
    auto late = std::make_shared<RecordingSink>();
    AnalyticsCenter::AddSink(first);
    AnalyticsCenter::AddSink(second);
    AnalyticsCenter::AddSink(third);
    // The second sink takes itself and the first out and puts a new one in, once.
    bool changed = false;
    second->during = [&] {
        // std::exchange returns the old value, so the first call goes on and later ones return at
        // once.
        if (std::exchange(changed, true)) return;
        AnalyticsCenter::RemoveSink(first);
        AnalyticsCenter::RemoveSink(second);
        AnalyticsCenter::AddSink(late);
    };
    AnalyticsCenter::LogEvent("FirstLaunch");
    // All three get the event exactly once, including first, removed after its turn, and second,
    // removed during its own.
    for (const auto& sink : {first, second, third})
        EXPECT_EQ(sink->events, std::vector<std::string>{"FirstLaunch"});
    EXPECT_TRUE(late->events.empty()) << "a sink added meanwhile waits for the next event";

    AnalyticsCenter::LogEvent("OpenRatePage");
    EXPECT_EQ(first->events.size(), 1u);
    EXPECT_EQ(second->events.size(), 1u);
    EXPECT_EQ(third->events.back(), "OpenRatePage");
    EXPECT_EQ(late->events, std::vector<std::string>{"OpenRatePage"});
}

}  // namespace
}  // namespace ringfall
