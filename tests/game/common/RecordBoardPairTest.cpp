/*
 * Checks loading and reporting a pair of scores that live on two leaderboards. The two steps run
 * in sequence: the second board is loaded, or the second score reported, only after the first
 * succeeded, and one callback then gives the joint outcome. FakeBoard and FakePlatform replace the
 * real services, answer as each test dictates and record what was asked of them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/PlatformSystem.h"
#include "game/common/RecordBoardPairHelper.h"
#include "support/TestEngine.h"

using namespace ringfall;

namespace {

// A board whose load answers as told, at once or when the test says, with an optional
// local-user score.
class FakeBoard : public rf::PlainLeaderboard {
public:
    FakeBoard(std::string id, std::optional<std::int64_t> local) : local_(local) { SetId(id); }
    bool answerAtOnce = true;
    bool loadOk = true;
    int loads = 0;
    // Holds the callback of a load that has not been answered. The test later calls it with a
    // result of its own, so loadOk plays no part in that case.
    rf::SocialDone pending;

    void LoadScores(rf::SocialDone callback) override {
        ++loads;
        if (answerAtOnce)
            callback(loadOk);
        else
            pending = std::move(callback);
    }
    // No local value gives nullptr, which stands for a board that loaded but has no score for the
    // user. This differs from a score of 0.
    std::shared_ptr<rf::Score> LocalUserScore() const override {
        if (!local_) return nullptr;
        return std::make_shared<rf::PlainScore>(Id().value_or(""), "me", *local_, 1);
    }
    std::optional<std::int64_t> local_;
};

// A platform that records reports and answers them as told.
class FakePlatform : public rf::DefaultSocialPlatform {
public:
    std::vector<std::string> reports;
    std::vector<bool> answers;  // one per report, in order
    void ReportScore(std::int64_t score, const std::string& id, rf::SocialDone done) override {
        reports.push_back(id + "=" + std::to_string(score));
        // Answers are matched to reports by position, and a report beyond the end of the list
        // succeeds. With {true, false} the second report makes the size 2, reads index 1 and
        // fails.
        bool ok = answers.size() >= reports.size() ? answers[reports.size() - 1] : true;
        done(ok);
    }
};

// The call count exposes a callback that never ran or ran twice, which the other members alone
// would not show.
struct LoadResult {
    int calls = 0;
    bool ok = false;
    std::int64_t minuend = 0, subtrahend = 0;
};

// The callback keeps a reference to r, so r must outlive any load that is still waiting for its
// answer.
RecordBoardPairHelper::LoadCallback Into(LoadResult& r) {
    return [&r](bool ok, std::int64_t m, std::int64_t s) {
        ++r.calls;
        r.ok = ok;
        r.minuend = m;
        r.subtrahend = s;
    };
}

}  // namespace

TEST(RecordBoardPairTest, LoadPaths) {
    struct Case {
        const char* label;
        bool firstOk;
        std::optional<std::int64_t> firstLocal;
        bool secondOk;
        std::optional<std::int64_t> secondLocal;
        // Expected loads of the second board: 0 when the first board failed or had no local score,
        // since the pair is then already lost.
        int secondLoads;
        LoadResult want;
    };
    // A score of 0 counts as success, but a failed load or an absent score on either side gives
    // false with -1 for both values, even if the first board had answered 30.
    const Case cases[] = {
        {"both load", true, 30, true, 12, 1, {1, true, 30, 12}},
        {"no entry reads as the board gives it", true, 0, true, 0, 1, {1, true, 0, 0}},
        {"first fails", false, 30, true, 12, 0, {1, false, -1, -1}},
        {"second fails", true, 30, false, 12, 1, {1, false, -1, -1}},
        {"first gives no local score", true, std::nullopt, true, 12, 0, {1, false, -1, -1}},
        {"second gives no local score", true, 30, true, std::nullopt, 1, {1, false, -1, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        auto first = std::make_shared<FakeBoard>("a", c.firstLocal);
        auto second = std::make_shared<FakeBoard>("b", c.secondLocal);
        first->loadOk = c.firstOk;
        second->loadOk = c.secondOk;
        LoadResult got;
        RecordBoardPairHelper::LoadLocalScorePair(first, second, Into(got));
        EXPECT_EQ(second->loads, c.secondLoads);
        EXPECT_EQ(got.calls, c.want.calls);
        EXPECT_EQ(got.ok, c.want.ok);
        EXPECT_EQ(got.minuend, c.want.minuend);
        EXPECT_EQ(got.subtrahend, c.want.subtrahend);
    }
}

TEST(RecordBoardPairTest, LaterAnswersAndOverlappingCallsKeepTheirOwnState) {
    // Both pairs use the ids "a" and "b" on purpose: state shared between calls or keyed by id
    // would mix up their scores.
    auto a1 = std::make_shared<FakeBoard>("a", 1), b1 = std::make_shared<FakeBoard>("b", 2);
    auto a2 = std::make_shared<FakeBoard>("a", 10), b2 = std::make_shared<FakeBoard>("b", 20);
    for (auto* b : {a1.get(), b1.get(), a2.get(), b2.get()}) b->answerAtOnce = false;
    LoadResult r1, r2;
    RecordBoardPairHelper::LoadLocalScorePair(a1, b1, Into(r1));
    RecordBoardPairHelper::LoadLocalScorePair(a2, b2, Into(r2));
    EXPECT_EQ(b1->loads, 0);  // the second load waits for the first
    // The exchange empties the slot before the callback runs, so a board never holds a callback
    // that has already been used. The second call's first board answers before the first call's,
    // which makes the two sequences overlap.
    std::exchange(a2->pending, nullptr)(true);
    std::exchange(a1->pending, nullptr)(true);
    // This slot is filled only because a1 answered just before; calling it earlier would invoke an
    // empty function.
    std::exchange(b1->pending, nullptr)(true);
    std::exchange(b2->pending, nullptr)(true);
    EXPECT_EQ(r1.minuend, 1);
    EXPECT_EQ(r1.subtrahend, 2);
    EXPECT_EQ(r2.minuend, 10);
    EXPECT_EQ(r2.subtrahend, 20);
    EXPECT_EQ(r1.calls + r2.calls, 2);
}

TEST(RecordBoardPairTest, ReportPaths) {
    rf::test::TestEngine t;
    auto fake = std::make_shared<FakePlatform>();
    // Reports go through the platform's Social object, so the fake has to be activated there
    // before the first one.
    rf::PlatformSystem::Get().Social().Activate(fake);
    auto a = std::make_shared<FakeBoard>("a", 0), b = std::make_shared<FakeBoard>("b", 0);
    std::vector<bool> got;
    auto record = [&](bool ok) { got.push_back(ok); };

    RecordBoardPairHelper::ReportScorePair(a, 5, b, 3, record);
    EXPECT_EQ(fake->reports, (std::vector<std::string>{"a=5", "b=3"}));
    // Cleared before each round because the answers are indexed by the number of reports so far;
    // leftovers would shift the index.
    fake->reports.clear();
    fake->answers = {false};
    RecordBoardPairHelper::ReportScorePair(a, 5, b, 3, record);
    EXPECT_EQ(fake->reports, std::vector<std::string>{"a=5"});  // the second is not reported
    fake->reports.clear();
    fake->answers = {true, false};
    RecordBoardPairHelper::ReportScorePair(a, 5, b, 3, record);
    EXPECT_EQ(fake->reports.size(), 2u);
    // One result per pair: both succeed, the first fails, the second fails.
    EXPECT_EQ(got, (std::vector<bool>{true, false, false}));
}
