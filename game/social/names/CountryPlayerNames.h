#pragma once
// A random opponent with a country: a flag drawn from the flag table and a name of its language
// and country from the name table, both on the same object.

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Image.h"
#include "game/social/names/FlagsForLangConfig.h"
#include "game/social/names/NamesForLangConfig.h"

namespace ringfall {

/// The persistent opponent maker (a later instance removes its object). Its object carries a
/// FlagsForLangConfig and a NamesForLangConfig.
class CountryPlayerNames : public rf::Component {
public:
    /// An opponent: a name ("" when the table has none for the flag), a flag and a country.
    struct CountryPlayer {
        std::string PlayerName;
        std::shared_ptr<rf::Image> CountryFlag;
        std::string Country;
    };

    /// A random opponent, or none when no instance lives.
    static std::optional<CountryPlayer> RandomPlayer();
    /// The live instance, or nullptr.
    static CountryPlayerNames* Instance() { return instance_.Get(); }

    /// Keeps the first instance, takes the two tables and reads the name table.
    void Awake() override;

    /// The flag table on the same object.
    FlagsForLangConfig* FlagsConfig() const { return flagsConfig_.Get(); }
    /// The name table on the same object.
    NamesForLangConfig* NamesConfig() const { return namesConfig_.Get(); }

private:
    CountryPlayer CreateRandomPlayer();

    static inline rf::Ref<CountryPlayerNames> instance_;
    rf::Ref<FlagsForLangConfig> flagsConfig_;
    rf::Ref<NamesForLangConfig> namesConfig_;
};

}  // namespace ringfall
