#pragma once
// A title-screen button that opens the leaderboard of one dreamlo board, shown only while that
// board is configured.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/scene/BoundEvent.h"

namespace ringfall {

class DreamloLeaderBoard;

/// Finds the board named boardName (its settings name) on the live dreamlo platform. Without a
/// configured board it hides its object; a click (OnClick, bound from the button) raises
/// onShowLeaderboard with the board's id, which a scene binds to the centre's ShowLeaderboard.
class LeaderboardButton : public rf::Component {
public:
    /// Serialized: the settings name of the board (the board component's `board`).
    std::string boardName = "Main";
    /// Serialized: raised with the board's id on a click.
    rf::BoundEvent<std::string> onShowLeaderboard;

    /// Hides the button when no configured board of that name is on the live platform.
    void Start() override;
    /// Raises onShowLeaderboard with the board's id (nothing without a configured board).
    void OnClick();

    /// The configured board of that name on the live dreamlo platform, or nullptr.
    DreamloLeaderBoard* Board() const;
};

}  // namespace ringfall
