/*
 * Makes up opponents by joining two tables on one persistent object: the flag is drawn first, then
 * its language and country select the name. RandomPlayer gives nothing until Awake has run, since
 * Awake registers the instance, finds both tables and loads the name table.
 */
#include "game/social/names/CountryPlayerNames.h"

#include "engine/core/GameObject.h"
#include "engine/core/scene/FieldTraits.h"

namespace ringfall {

RF_COMPONENT(CountryPlayerNames) {}

void CountryPlayerNames::Awake() {
    if (Instance() && Instance() != this) {
        rf::Destroy(&GetGameObject());
        return;
    }
    instance_ = this;
    rf::DontDestroyOnLoad(GetGameObject());
    flagsConfig_ = GetComponent<FlagsForLangConfig>();
    namesConfig_ = GetComponent<NamesForLangConfig>();
    if (NamesForLangConfig* names = namesConfig_.Get()) names->LoadConfig();
}

std::optional<CountryPlayerNames::CountryPlayer> CountryPlayerNames::RandomPlayer() {
    CountryPlayerNames* live = Instance();
    if (!live) return std::nullopt;
    return live->CreateRandomPlayer();
}

CountryPlayerNames::CountryPlayer CountryPlayerNames::CreateRandomPlayer() {
    // Without a flag table the entry is blank and its language is Unknown, which the name lookup
    // then gets.
    FlagsForLangConfig::FlagForLang flag =
        flagsConfig_ ? flagsConfig_->Random() : FlagsForLangConfig::FlagForLang{};
    CountryPlayer player;
    if (namesConfig_) player.PlayerName = namesConfig_->RandomName(flag.lang, flag.country);
    player.CountryFlag = flag.flag;
    player.Country = flag.country;
    return player;
}

}  // namespace ringfall
