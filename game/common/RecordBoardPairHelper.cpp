/*
 * Chains two asynchronous leaderboard operations so that the second starts only after the first
 * succeeded, then hands the outcome to the caller's callback. Loading collects the local user's
 * value from both boards, while reporting sends one value to each. What later steps need lives in
 * the lambdas' captures: shared pointers keep the callback and the boards still to be read alive
 * until the completions are released.
 */
#include "game/common/RecordBoardPairHelper.h"

#include <optional>
#include <utility>

#include "engine/platform/PlatformSystem.h"

namespace ringfall {

namespace {

// The value of a board's local-user score, none when the board gives none.
std::optional<std::int64_t> LocalValue(const rf::Leaderboard& board) {
    std::shared_ptr<rf::Score> score = board.LocalUserScore();
    if (!score) return std::nullopt;
    return score->Value();
}

rf::SocialPlatform& ActivePlatform() {
    return rf::PlatformSystem::Get().Social().Active();
}

}  // namespace

void RecordBoardPairHelper::LoadLocalScorePair(
    std::shared_ptr<rf::Leaderboard> minuendRecordBoard,
    std::shared_ptr<rf::Leaderboard> subtrahendRecordBoard, LoadCallback callback) {
    // The call's own state travels with its completions; nothing is kept between calls.
    auto done = std::make_shared<LoadCallback>(std::move(callback));
    // Both completions hold copies of this lambda, which share the one callback through done. An
    // empty callback is skipped, since calling an empty std::function throws.
    auto fail = [done] {
        if (*done) (*done)(false, kFailedValue, kFailedValue);
    };
    if (!minuendRecordBoard || !subtrahendRecordBoard) return fail();
    rf::Leaderboard& minuendBoard = *minuendRecordBoard;
    // The shared pointer is captured rather than the reference above, so the board still exists
    // when its score is read.
    minuendBoard.LoadScores([minuendRecordBoard, subtrahendRecordBoard, done, fail](bool ok) {
        if (!ok) return fail();
        std::optional<std::int64_t> minuendValue = LocalValue(*minuendRecordBoard);
        if (!minuendValue) return fail();
        subtrahendRecordBoard->LoadScores(
            [subtrahendRecordBoard, done, fail, minuend = *minuendValue](bool ok2) {
                // A failure here also discards the minuend already loaded. Callers must go by ok,
                // because a real score of -1 looks the same as kFailedValue.
                if (!ok2) return fail();
                std::optional<std::int64_t> subtrahendValue = LocalValue(*subtrahendRecordBoard);
                if (!subtrahendValue) return fail();
                if (*done) (*done)(true, minuend, *subtrahendValue);
            });
    });
}

void RecordBoardPairHelper::ReportScorePair(
    const std::shared_ptr<rf::Leaderboard>& minuendRecordBoard, std::int64_t minuend,
    std::shared_ptr<rf::Leaderboard> subtrahendRecordBoard, std::int64_t subtrahen,
    ReportCallback callback) {
    auto done = std::make_shared<ReportCallback>(std::move(callback));
    if (!minuendRecordBoard || !subtrahendRecordBoard) {
        if (*done) (*done)(false);
        return;
    }
    ActivePlatform().ReportScore(minuend, minuendRecordBoard->Id().value_or(""),
                                 [subtrahendRecordBoard, subtrahen, done](bool ok) {
                                     // Nothing is sent to the second board after a failure here.
                                     // If only the second report fails, the first one is not taken
                                     // back, so a false result does not tell whether the minuend
                                     // was accepted.
                                     if (!ok) {
                                         if (*done) (*done)(false);
                                         return;
                                     }
                                     // The platform active now, and the board's id read now.
                                     ActivePlatform().ReportScore(
                                         subtrahen, subtrahendRecordBoard->Id().value_or(""),
                                         [done](bool ok2) {
                                             if (*done) (*done)(ok2);
                                         });
                                 });
}

}  // namespace ringfall
