/*
 * Implements range and random draws, single-axis position setters, the game controller with its
 * static current instance, and a position logger, then registers the components and enum names.
 * The draws written here all use rf::Random, so adding or reordering a draw shifts the results of
 * later ones. The setters share two helpers, one for world and one for local positions.
 */
#include "game/gameplay/GameplayHelpers.h"

#include "engine/core/Core.h"
#include "engine/input/Input.h"

#include <limits>

namespace ringfall {

void NoxaRangeProperty::Describe(rf::RecordBuilder<NoxaRangeProperty>& r) {
    // Ends a whole-number draw can reach (a float holds every such number near them).
    constexpr float kLimit = 1e9f;
    r.Field("minValue", &NoxaRangeProperty::minValue, -kLimit, kLimit);
    r.Field("maxValue", &NoxaRangeProperty::maxValue, -kLimit, kLimit);
}

int NoxaRangeProperty::RandomInt() const {
    const double v = double(RandomFloat());
    // Converting a float outside the range of int is undefined, so both ends are held first;
    // double represents them exactly. The negated comparison also catches NaN, which gives the
    // lowest int. Truncation turns 3.9 into 3 and -3.9 into -3, so a range of 1 to 4 gives 4 only
    // when the draw is exactly 4.
    if (!(v > double(std::numeric_limits<int>::min()))) return std::numeric_limits<int>::min();
    if (v >= double(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    return int(v);
}
void RangeIntSerializable::Describe(rf::RecordBuilder<RangeIntSerializable>& r) {
    r.Field("start", &RangeIntSerializable::start);
    r.Field("length", &RangeIntSerializable::length);
}
void RangeFloatSerializable::Describe(rf::RecordBuilder<RangeFloatSerializable>& r) {
    r.Field("start", &RangeFloatSerializable::start);
    r.Field("length", &RangeFloatSerializable::length);
}

glm::vec3 RandomExtensions::RandomRange(const glm::vec3& a, const glm::vec3& b) {
    float x = rf::Random::Range(a.x, b.x);
    float y = rf::Random::Range(a.y, b.y);
    float z = rf::Random::Range(a.z, b.z);
    return {x, y, z};
}

bool RandomExtensions::Chance(float p) {
    // Works in whole percents: p = 0.25 passes for draws 0 to 24, and p = 0.255 also for 25, a
    // chance of 26 in 100. A p of 0 or less never passes, and 1 or more always does.
    return float(rf::Random::Range(0, 100)) / 100.f < p;
}

namespace {
// Axis 0, 1 or 2 indexes x, y or z: axis 1 with 9 turns (1, 2, 3) into (1, 9, 3). Returns the
// transform so that calls can be chained.
rf::Transform& SetWorld(rf::Transform& t, int axis, float v) {
    glm::vec3 p = t.Position();
    p[axis] = v;
    t.SetPosition(p);
    return t;
}
rf::Transform& SetLocal(rf::Transform& t, int axis, float v) {
    glm::vec3 p = t.LocalPosition();
    p[axis] = v;
    t.SetLocalPosition(p);
    return t;
}
rf::Ref<GameController>& ControllerRef() {
    static rf::Ref<GameController> instance;
    return instance;
}
}  // namespace

rf::Transform& TransformExtensions::SetPositionX(rf::Transform& t, float x) {
    return SetWorld(t, 0, x);
}
rf::Transform& TransformExtensions::SetPositionY(rf::Transform& t, float y) {
    return SetWorld(t, 1, y);
}
rf::Transform& TransformExtensions::SetPositionZ(rf::Transform& t, float z) {
    return SetWorld(t, 2, z);
}
rf::Transform& TransformExtensions::SetLocalPositionX(rf::Transform& t, float x) {
    return SetLocal(t, 0, x);
}
rf::Transform& TransformExtensions::SetLocalPositionY(rf::Transform& t, float y) {
    return SetLocal(t, 1, y);
}
rf::Transform& TransformExtensions::SetLocalPositionZ(rf::Transform& t, float z) {
    return SetLocal(t, 2, z);
}

GameController* GameController::Instance() {
    return ControllerRef().Get();
}

void GameController::Awake() {
    ControllerRef() = rf::Ref<GameController>(this);
    SetGameState(GameState::Inited);
}

void GameController::OnDestroy() {
    if (ControllerRef().Get() == this) ControllerRef().Reset();
}

void GameController::SetGameState(GameState state) {
    GameState old = state_;
    // Stored before the event, so listeners that ask State() see the new value; the old one
    // reaches them only as an argument.
    state_ = state;
    onGameStateChanged.Invoke(*this, old, state);
}

void GameController::SetPlayerReady() {
    onPlayerReady.Invoke(*this, player.Get());
}

void TraceRecorder::Awake() {
    // Switches itself off on waking, so nothing is logged until something enables it.
    SetEnabled(false);
}
void TraceRecorder::Start() {
    elapsed_ = 0;
}

void TraceRecorder::Update() {
    // Once the interval is reached the time stays there until a position is logged, so a key
    // pressed after a long pause records at once.
    if (elapsed_ < recordInterval) {
        elapsed_ += rf::Time::Delta();
        return;
    }
    glm::vec3 p = GetTransform().Position();
    // The limits apply only with exactly two entries, lowest z first and both ends included; with
    // any other count, every z is accepted.
    if (recordRangeZ.size() == 2 && (p.z < recordRangeZ[0] || p.z > recordRangeZ[1])) return;
    bool held = false;
    for (rf::KeyCode k : recordKeys) held = held || rf::Input::GetKey(k);
    // With no keys listed, held stays false and only autoStartRecord can record.
    if (held || autoStartRecord) {
        elapsed_ = 0;
        rf::Log::Info("TracePosition:({0:.2f}, {1:.2f}, {2:.2f})", p.x, p.y, p.z);
    }
}

}  // namespace ringfall

RF_ENUM_NAMES(ringfall::GameState, {"Inited", 0}, {"PrepareThings", 1}, {"Gaming", 2},
              {"Paused", 3}, {"Over", 4});
RF_ENUM_NAMES(ringfall::PlayerType, {"MainPlayer", 0}, {"AI", 1});

namespace ringfall {
RF_COMPONENT(PlayerBase) {}
RF_COMPONENT(GameController) {
    t.Field("player", &GameController::player);
}
RF_COMPONENT(PlayerSpawnPointTag) {
    t.Field("playerType", &PlayerSpawnPointTag::playerType);
}
RF_COMPONENT(TraceRecorder) {
    t.Field("recordRangeZ", &TraceRecorder::recordRangeZ);
    t.Field("autoStartRecord", &TraceRecorder::autoStartRecord);
    t.Field("recordKeys", &TraceRecorder::recordKeys);
    t.Field("recordInterval", &TraceRecorder::recordInterval);
}
}  // namespace ringfall
