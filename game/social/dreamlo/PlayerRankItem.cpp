/*
 * Fills one list row from a leaderboard entry. Awake finds the child widgets; after that the list
 * calls OnUpdateItem with a position, the provider on the dataSource object supplies the entry,
 * and ShowEntry writes rank, text and picture. The two static text builders depend only on their
 * arguments and the translated terms.
 */
#include "game/social/dreamlo/PlayerRankItem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/scene/FieldTraits.h"
#include "game/common/ShownText.h"
#include "game/common/TermTranslator.h"

namespace ringfall {

RF_COMPONENT(PlayerRankItem) {
    t.Field("scoreSubfix", &PlayerRankItem::scoreSubfix);
    t.Field("dataSource", &PlayerRankItem::dataSource);
}

namespace {

template <class T>
rf::Ref<T> ChildComponent(const rf::GameObject& object, const char* name) {
    // A missing child or component gives an empty reference, which ShowEntry skips, so a row may
    // lack any of its widgets.
    rf::Transform* child = object.GetTransform().Find(name);
    return rf::Ref<T>(child ? child->GetGameObject().GetComponent<T>() : nullptr);
}

}  // namespace

void PlayerRankItem::Awake() {
    platformImage_ = ChildComponent<rf::UiImage>(GetGameObject(), "PlatformImage");
    playerInfoText_ = ChildComponent<rf::UiText>(GetGameObject(), "PlayerInfoText");
    rankText_ = ChildComponent<rf::UiText>(GetGameObject(), "RankText");
}

void PlayerRankItem::OnUpdateItem(int index) {
    rf::Transform* source = dataSource.Get();
    auto* provider = source ? source->GetGameObject().GetComponent<RankEntryProvider>() : nullptr;
    // Without a provider the row keeps what it showed before; a null entry from a provider blanks
    // it instead.
    if (provider) ShowEntry(provider->GetRankEntry(index));
}

std::string PlayerRankItem::GetRankText(const LeaderboardRankEntry& entry) {
    if (!entry.playerScore) return "";
    int rank = entry.playerScore->Rank();
    // Integer division rounds down to whole thousands: rank 1000 gives "1K+" and rank 2999 gives
    // "2K+", while 999 is shown in full.
    if (rank >= 1000) return rf::Log::Format(kThousandsFormat, rank / 1000);
    return std::to_string(rank);
}

std::string PlayerRankItem::InfoText(const LeaderboardRankEntry& entry,
                                     const std::string& scoreSubfix) {
    // Names come from the board: only the row's own markup may take effect.
    std::string name = entry.player ? ShownText(entry.player->UserName()) : std::string();
    // Another player's row without a score shows 0, while the own row without one gets the
    // out-of-leaderboard term below.
    if (!entry.isSelfRecord) {
        std::int64_t value = entry.playerScore ? entry.playerScore->Value() : 0;
        return rf::Log::Format(kOtherFormat, name, value, scoreSubfix);
    }
    std::string me = TermTranslator::Translate(kNameMeTerm);
    if (entry.playerScore)
        return rf::Log::Format(kSelfFormat, me, name, entry.playerScore->Value(), scoreSubfix);
    return rf::Log::Format(kSelfUnrankedFormat, me, name,
                           TermTranslator::Translate(kOutOfLeaderboardTerm));
}

void PlayerRankItem::ShowEntry(std::shared_ptr<LeaderboardRankEntry> entry) {
    rankEntry_ = std::move(entry);
    // Stands in for a null entry, so the rank and picture are cleared too and nothing of the
    // previous entry stays on the row.
    const LeaderboardRankEntry empty;
    const LeaderboardRankEntry& shown = rankEntry_ ? *rankEntry_ : empty;
    if (rf::UiText* rank = rankText_.Get()) rank->SetText(GetRankText(shown));
    if (rf::UiText* info = playerInfoText_.Get())
        info->SetText(rankEntry_ ? InfoText(shown, scoreSubfix) : std::string());
    if (rf::UiImage* image = platformImage_.Get()) {
        std::shared_ptr<const rf::Image> picture = shown.player ? shown.player->Picture() : nullptr;
        // The interface only reads a sprite's pixels. A player without a picture shows none.
        image->SetSprite(std::const_pointer_cast<rf::Image>(picture));
        image->SetEnabled(picture != nullptr);
    }
}

}  // namespace ringfall
