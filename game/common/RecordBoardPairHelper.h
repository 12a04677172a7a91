#pragma once
// Two leaderboards as one pair: the local user's score on each, and one report to each.

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/platform/Social.h"

namespace ringfall {

/// Loads or reports a minuend and a subtrahend leaderboard one after the other. It computes
/// nothing from the values; each call keeps its own state until its one callback has run.
class RecordBoardPairHelper {
public:
    /// The value of both scores when a load failed.
    static constexpr std::int64_t kFailedValue = -1;

    /// Receives (both loads succeeded, minuend value, subtrahend value); the values are -1
    /// and -1 when a load failed or a board gave no local-user score.
    using LoadCallback =
        std::function<void(bool ok, std::int64_t minuend, std::int64_t subtrahend)>;
    /// Receives whether both reports succeeded.
    using ReportCallback = std::function<void(bool ok)>;

    /// Loads the minuend board, then the subtrahend board, and hands back the local user's
    /// score on each. The callback runs exactly once (possibly inside this call).
    static void LoadLocalScorePair(std::shared_ptr<rf::Leaderboard> minuendRecordBoard,
                                   std::shared_ptr<rf::Leaderboard> subtrahendRecordBoard,
                                   LoadCallback callback);
    /// Reports minuend to the minuend board's id on the active platform, then, once that
    /// succeeded, subtrahen to the subtrahend board's id on the platform active then. The
    /// callback runs exactly once (possibly inside this call). "subtrahen" is spelt so because
    /// the named interface relies on it.
    static void ReportScorePair(const std::shared_ptr<rf::Leaderboard>& minuendRecordBoard,
                                std::int64_t minuend,
                                std::shared_ptr<rf::Leaderboard> subtrahendRecordBoard,
                                std::int64_t subtrahen, ReportCallback callback);
};

}  // namespace ringfall
