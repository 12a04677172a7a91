/*
 * Ties a button to a dreamlo board by settings name, looking the board up afresh at start and on
 * each click instead of keeping a pointer.
 */
#include "game/social/dreamlo/LeaderboardButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/scene/FieldTraits.h"
#include "game/social/dreamlo/DreamloSocialPlatform.h"

namespace ringfall {

RF_COMPONENT(LeaderboardButton) {
    t.Field("boardName", &LeaderboardButton::boardName);
    t.Field("onShowLeaderboard", &LeaderboardButton::onShowLeaderboard);
    t.Method("OnClick", &LeaderboardButton::OnClick);
}

DreamloLeaderBoard* LeaderboardButton::Board() const {
    DreamloSocialPlatform* platform = DreamloSocialPlatform::Instance();
    if (!platform) return nullptr;
    // The boards themselves: the platform registers them only on its first frame, which may
    // come after this one.
    for (DreamloLeaderBoard* board : platform->GetGameObject().GetComponents<DreamloLeaderBoard>())
        if (board->board == boardName && board->IsConfigured()) return board;
    return nullptr;
}

void LeaderboardButton::Start() {
    // Nothing here shows the button again, so the platform must be live and the board configured
    // by this frame.
    if (!Board()) GetGameObject().SetActive(false);
}

void LeaderboardButton::OnClick() {
    // The event carries the public code, not boardName, because the platform knows its boards by
    // that code.
    if (DreamloLeaderBoard* board = Board()) onShowLeaderboard.Invoke(board->PublicCode());
}

}  // namespace ringfall
