/*
 * Keeps a player's counts as integers in the profile-scoped store and asks the store at each
 * query, so the operations work without a live component. Diamonds and materials are items named
 * by a prefix and a kind number, so their writes go through SetPlayerItem and raise the change
 * event. Best scores are written directly and raise none.
 */
#include "game/gameplay/PlayerAssetsCenter.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Saturate.h"
#include "engine/core/scene/FieldTraits.h"
#include "game/common/ManagerSingleton.h"
#include "game/common/ProfilePrefs.h"

namespace ringfall {

namespace {
constexpr const char* kName = "PlayerAssetsCenter";
constexpr const char* kDiamondPrefix = "diamond_";
constexpr const char* kMaterialPrefix = "material_";
constexpr const char* kBestPrefix = "best_dis_";
constexpr const char* kLengthMismatch = "Items Length Must Equals Values Length";

rf::Ref<PlayerAssetsCenter>& InstanceRef() {
    static rf::Ref<PlayerAssetsCenter> instance;
    return instance;
}
std::string Keyed(const char* prefix, int kind) {
    // Kind 2 of the diamonds becomes "diamond_2"; the kind is not checked against a range.
    return std::string(prefix) + std::to_string(kind);
}
}  // namespace

RF_COMPONENT(PlayerAssetsCenter) {}

PlayerAssetsCenter* PlayerAssetsCenter::Instance() {
    return InstanceRef().Get();
}

void PlayerAssetsCenter::Init() {
    InitManager(InstanceRef(), kName);
}

void PlayerAssetsCenter::OnDestroy() {
    // Only the centre held in the slot may clear it, so destroying another one leaves the live
    // centre registered.
    if (InstanceRef().Get() == this) InstanceRef().Reset();
}

rf::Event<PlayerAssetsCenter*, const std::string&, int, int>&
PlayerAssetsCenter::PlayerAssetChanged() {
    // Created on first use and independent of the component, so handlers can subscribe before
    // Init.
    static rf::Event<PlayerAssetsCenter*, const std::string&, int, int> event;
    return event;
}

int PlayerAssetsCenter::GetPlayerItem(std::string_view name) {
    return ProfilePrefs::GetInt(name, 0);
}

void PlayerAssetsCenter::SetPlayerItem(std::string_view name, int value) {
    // The old value must be read before the write, since the event reports both. The event is
    // raised even when the two are equal, and negative values are stored as given.
    int old = GetPlayerItem(name);
    ProfilePrefs::Set(name, value);
    if (PlayerAssetChanged().Count() > 0)
        PlayerAssetChanged().Invoke(Instance(), std::string(name), old, value);
}

int PlayerAssetsCenter::AddPlayerItem(std::string_view name, int delta) {
    // Holding 5, a delta of -8 stores and returns 0, so the change can be smaller than the delta.
    int value = std::max(0, rf::AddSaturated(GetPlayerItem(name), delta));
    SetPlayerItem(name, value);
    return value;
}

bool PlayerAssetsCenter::ItemsGreaterThan(const std::vector<std::string>& names,
                                          const std::vector<int>& values) {
    if (names.size() != values.size()) throw std::invalid_argument(kLengthMismatch);
    // Two empty lists give true. A name listed twice is compared with each value separately, not
    // with their sum: 5 held passes for 3 and 4.
    for (std::size_t i = 0; i < names.size(); ++i)
        if (GetPlayerItem(names[i]) < values[i]) return false;
    return true;
}

int PlayerAssetsCenter::GetPlayerDiamonds(int kind) {
    return GetPlayerItem(Keyed(kDiamondPrefix, kind));
}
std::array<int, 3> PlayerAssetsCenter::GetPlayerDiamonds() {
    return {GetPlayerDiamonds(0), GetPlayerDiamonds(1), GetPlayerDiamonds(2)};
}
int PlayerAssetsCenter::AddDiamonds(int kind, int delta) {
    return AddPlayerItem(Keyed(kDiamondPrefix, kind), delta);
}
int PlayerAssetsCenter::GetColorMaterials(int kind) {
    return GetPlayerItem(Keyed(kMaterialPrefix, kind));
}
std::array<int, 3> PlayerAssetsCenter::GetColorMaterials() {
    return {GetColorMaterials(0), GetColorMaterials(1), GetColorMaterials(2)};
}
int PlayerAssetsCenter::SetColorMaterials(int kind, int value) {
    int old = GetColorMaterials(kind);
    SetPlayerItem(Keyed(kMaterialPrefix, kind), value);
    return old;
}
int PlayerAssetsCenter::AddColorMaterials(int kind, int delta) {
    return AddPlayerItem(Keyed(kMaterialPrefix, kind), delta);
}
int PlayerAssetsCenter::GetBestScore(std::string_view mode) {
    return ProfilePrefs::GetInt(std::string(kBestPrefix) + std::string(mode), 0);
}
int PlayerAssetsCenter::SetBestScore(std::string_view mode, int score) {
    int best = GetBestScore(mode);
    // With nothing stored the best is 0, so a first score of 0 or less is not written.
    if (best >= score) return best;
    ProfilePrefs::Set(std::string(kBestPrefix) + std::string(mode), score);
    return score;
}

}  // namespace ringfall
