/*
 * Writes the score and the level number into texts: the score is polled each frame but written
 * only on change, the level once at the start.
 */
#include "game/gameplay/GameplayHud.h"

#include "engine/core/Core.h"
#include "engine/core/Saturate.h"
#include "engine/ui/UiText.h"
#include "game/gameplay/ColorBallPlayer.h"
#include "game/gameplay/GameDataManager.h"

namespace ringfall {

void PlayerScoreText::Start() {
    text_ = GetComponent<rf::UiText>();
    if (!text_) rf::Log::Warning("[PlayerScoreText] No text on '{0}'", Name());
}

void PlayerScoreText::Update() {
    ColorBallPlayer* player = ColorBallPlayer::MainPlayer();
    // The shown value starts at -1, so a first score of 0 is written too.
    if (!text_ || !player || player->Score() == shown_) return;
    shown_ = player->Score();
    text_->SetText(rf::Log::Format(format, shown_));
}

void LevelNumberText::Start() {
    // The store counts levels passed: with 3 passed, this shows 4.
    if (auto* text = GetComponent<rf::UiText>())
        text->SetText(
            rf::Log::Format(format, rf::AddSaturated(GameDataManager::Shared().CurrentLevel(), 1)));
}

RF_COMPONENT(PlayerScoreText) {
    t.Field("format", &PlayerScoreText::format);
}
RF_COMPONENT(LevelNumberText) {
    t.Field("format", &LevelNumberText::format);
}

}  // namespace ringfall
