#pragma once
// Small building blocks of the gameplay: ranges, random draws, transform shortcuts, the game
// controller with its states, the player base, spawn markers and a position logger.

#include <glm/vec3.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/input/KeyCode.h"

namespace ringfall {

/// A serializable min-max range with random draws.
struct NoxaRangeProperty {
    float minValue = 0.f;
    float maxValue = 1.f;

    float MinValue() const { return minValue; }
    float MaxValue() const { return maxValue; }
    float Length() const { return maxValue - minValue; }
    /// A float in [min, max], both ends included.
    float RandomFloat() const { return rf::Random::Range(minValue, maxValue); }
    /// The float draw truncated toward zero, held to the range of int (a scene may give any
    /// float).
    int RandomInt() const;
    float Clamp(float v) const { return v < minValue ? minValue : (v > maxValue ? maxValue : v); }
    static void Describe(rf::RecordBuilder<NoxaRangeProperty>& r);
};

/// An integer range given by start and length.
struct RangeIntSerializable {
    int start = 0;
    int length = 0;
    int End() const { return start + length; }
    float StartFloat() const { return float(start); }
    float EndFloat() const { return float(End()); }
    static void Describe(rf::RecordBuilder<RangeIntSerializable>& r);
};

/// A float range given by start and length.
struct RangeFloatSerializable {
    float start = 0;
    float length = 0;
    float End() const { return start + length; }
    static void Describe(rf::RecordBuilder<RangeFloatSerializable>& r);
};

/// Random draws on the engine's one source.
namespace RandomExtensions {
/// An integer in [min, max).
inline int RandomRange(int min, int max) {
    return rf::Random::Range(min, max);
}
/// A float in [min, max].
inline float RandomRange(float min, float max) {
    return rf::Random::Range(min, max);
}
/// Each coordinate drawn between the matching ones, x then y then z.
glm::vec3 RandomRange(const glm::vec3& a, const glm::vec3& b);
/// A draw of [0, 100) divided by 100 below p.
bool Chance(float p);
/// An element at a random index (the vector must not be empty).
template <class T>
const T& RandomElement(const std::vector<T>& items) {
    return items[std::size_t(rf::Random::Range(0, int(items.size())))];
}
}  // namespace RandomExtensions

/// Replace one coordinate of a transform's position, keeping the other two.
namespace TransformExtensions {
rf::Transform& SetPositionX(rf::Transform& t, float x);
rf::Transform& SetPositionY(rf::Transform& t, float y);
rf::Transform& SetPositionZ(rf::Transform& t, float z);
rf::Transform& SetLocalPositionX(rf::Transform& t, float x);
rf::Transform& SetLocalPositionY(rf::Transform& t, float y);
rf::Transform& SetLocalPositionZ(rf::Transform& t, float z);
}  // namespace TransformExtensions

/// States of the framework's game controller.
enum class GameState { Inited = 0, PrepareThings = 1, Gaming = 2, Paused = 3, Over = 4 };

/// Empty base of the controller's player.
class PlayerBase : public rf::Component {};

/// The framework's game controller: a state with a change event, and a player.
class GameController : public rf::Component {
public:
    rf::Ref<PlayerBase> player;

    /// The newest controller, or nullptr.
    static GameController* Instance();
    /// (controller, old state, new state); raised on every set, even to the same state.
    rf::Event<GameController&, GameState, GameState> onGameStateChanged;
    /// (controller, player).
    rf::Event<GameController&, PlayerBase*> onPlayerReady;

    void SetGameState(GameState state);
    GameState State() const { return state_; }
    bool IsGaming() const { return state_ == GameState::Gaming; }
    void Prepare() { SetGameState(GameState::PrepareThings); }
    void StartGame() { SetGameState(GameState::Gaming); }
    void GameOver() { SetGameState(GameState::Over); }
    void RegistPlayer(PlayerBase* p) { player = rf::Ref<PlayerBase>(p); }
    void SetPlayerReady();

    void Awake() override;
    void OnDestroy() override;

private:
    GameState state_ = GameState::Inited;
};

/// Who a spawn point is for.
enum class PlayerType { MainPlayer = 0, AI = 1 };
namespace PlayerTypeExtensions {
inline bool IsMainPlayer(PlayerType t) {
    return t == PlayerType::MainPlayer;
}
inline bool IsAI(PlayerType t) {
    return t == PlayerType::AI;
}
}  // namespace PlayerTypeExtensions

/// A scene marker of a player spawn point.
class PlayerSpawnPointTag : public rf::Component {
public:
    PlayerType playerType = PlayerType::AI;
};

/// Templates of items and the items to spawn with them, set in a scene; a building block of the
/// framework with no operations of its own. A concrete class derives from it with its item type
/// and registers the two fields with DescribeFields.
template <class Item>
class ItemPrefabConfig : public rf::Component {
public:
    std::vector<rf::Ref<rf::GameObject>> itemPrefabs;
    std::vector<Item> itemSpawnArray;

    /// Adds "itemPrefabs" and "itemSpawnArray" to the description of a derived class.
    template <class T>
    static void DescribeFields(rf::ClassBuilder<T>& t) {
        t.Field("itemPrefabs", &ItemPrefabConfig::itemPrefabs);
        t.Field("itemSpawnArray", &ItemPrefabConfig::itemSpawnArray);
    }
};

/// Logs the object's position at an interval while enabled (a debugging aid).
class TraceRecorder : public rf::Component {
public:
    std::vector<float> recordRangeZ;
    bool autoStartRecord = false;
    std::vector<rf::KeyCode> recordKeys;  ///< keys that record while held (numbers in files)
    float recordInterval = 0.5f;

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    float elapsed_ = 0;
};

}  // namespace ringfall
