#pragma once
// The framework store of a player's countable assets: named items, diamonds, colour materials
// and best scores per mode, all under profile-scoped keys.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace ringfall {

/// A persistent component holding no state of its own; the operations are static.
class PlayerAssetsCenter : public rf::Component {
public:
    /// The live centre, or nullptr.
    static PlayerAssetsCenter* Instance();
    /// Makes the centre once ("PlayerAssetsCenter Inited"; later calls "... Was Inited").
    static void Init();

    /// Raised by item writes: (centre or nullptr, unscoped key, old value, new value).
    static rf::Event<PlayerAssetsCenter*, const std::string&, int, int>& PlayerAssetChanged();

    static int GetPlayerItem(std::string_view name);
    static void SetPlayerItem(std::string_view name, int value);
    /// Adds delta, never going below 0; returns the new count.
    static int AddPlayerItem(std::string_view name, int delta);
    /// True when every item holds at least its value; throws std::invalid_argument on unequal
    /// lists.
    static bool ItemsGreaterThan(const std::vector<std::string>& names,
                                 const std::vector<int>& values);

    static int GetPlayerDiamonds(int kind);
    static std::array<int, 3> GetPlayerDiamonds();
    static int AddDiamonds(int kind, int delta);
    static int GetColorMaterials(int kind);
    static std::array<int, 3> GetColorMaterials();
    /// Stores the value; returns the count held before.
    static int SetColorMaterials(int kind, int value);
    static int AddColorMaterials(int kind, int delta);
    static int GetBestScore(std::string_view mode);
    /// Stores the score when it beats the stored best; returns the best after the call.
    static int SetBestScore(std::string_view mode, int score);

    void OnDestroy() override;
};

}  // namespace ringfall
