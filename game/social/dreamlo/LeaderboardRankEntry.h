#pragma once
// One row of a leaderboard panel, and what hands rows to the panel's row objects by index.

#include <memory>
#include <vector>

#include "engine/platform/Social.h"

namespace ringfall {

/// One row of a leaderboard panel: whose row it is, their score and whether it is the player's.
struct LeaderboardRankEntry {
    /// The row's score; none for the player's own row while they are not on the board.
    std::shared_ptr<rf::Score> playerScore;
    /// Whose row it is: the row shows its name and picture.
    std::shared_ptr<rf::LocalUser> player;
    /// True for the player's own row.
    bool isSelfRecord = false;
};

/// Rows of a panel, shared: the own row may stand twice (on top and at its rank) as one object.
using LeaderboardRankEntries = std::vector<std::shared_ptr<LeaderboardRankEntry>>;

/// Hands a row object the entry of a list position.
class RankEntryProvider {
public:
    virtual ~RankEntryProvider() = default;
    /// The entry at a list position; nullptr outside the rows shown.
    virtual std::shared_ptr<LeaderboardRankEntry> GetRankEntry(int index) = 0;
};

}  // namespace ringfall
