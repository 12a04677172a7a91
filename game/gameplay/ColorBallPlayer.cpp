/*
 * Runs one level for a stack of balls carried by the player. Start builds the stack and waits in
 * Ready, the play button moves to Playing, and a win or a death ends the level once. Taps,
 * contacts and HitBlockGround change the velocity, the score and ballObjects_, whose last entry is
 * the bottom ball. Both endings go through ShowResultAfterDelay, which shows the result and
 * reports it; the continue button then reloads the scene. The static skinId picks the entry used
 * from each per-colour list.
 */
#include "game/gameplay/ColorBallPlayer.h"

#include "engine/core/Core.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Animator.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiText.h"
#include "game/common/RandomExtensions.h"
#include "game/common/TransformExtensions.h"
#include "game/gameplay/ColorBlock.h"
#include "game/gameplay/GameDataManager.h"
#include "game/gameplay/GameplayFx.h"
#include "game/motion/RigidLRMovement.h"
#include "game/motion/TouchSample.h"

namespace ringfall {

using namespace CharacterStateExtensions;

namespace {
constexpr const char* kLogPrefix = "[ColorBallPlayer]";
constexpr glm::vec3 kUp{0.f, 1.f, 0.f};
// The floating text of a landing: punch factor and time, vibrato, rise and flight time.
constexpr float kFlyPunchFactor = 1.05f;
constexpr float kFlyPunchSeconds = 0.4f;
constexpr int kFlyVibrato = 1;
constexpr float kFlyRise = 100.f;
constexpr float kFlySeconds = 1.f;

rf::Ref<ColorBallPlayer>& MainPlayerRef() {
    static rf::Ref<ColorBallPlayer> player;
    return player;
}

rf::Renderer* FirstRenderer(rf::GameObject& o) {
    return o.GetComponentInChildren<rf::Renderer>(true);
}
}  // namespace

// Shared by all players and kept across a scene reload until the next Start picks a colour.
int ColorBallPlayer::skinId = 0;

ColorBallPlayer* ColorBallPlayer::MainPlayer() {
    return MainPlayerRef().Get();
}

// HitBlockGround, CrashOnWrongColor, Die and Win return early on this, so the first ending stands
// and later hits change nothing.
bool ColorBallPlayer::LevelEnded() const {
    return IsWin(state_) || IsDead(state_);
}

rf::Rigidbody* ColorBallPlayer::Rb() const {
    return rb_.Get();
}
RigidLRMovement* ColorBallPlayer::LRMovement() const {
    return lrMovement_.Get();
}
rf::Collider* ColorBallPlayer::MainCollider() const {
    return collider_.Get();
}

// Gives nullptr when the list has no entry for the current colour: with skinId 3 and two names
// there is none. Callers must test the result, and the entry itself may still be empty.
template <class T>
const T* ColorBallPlayer::ColorEntry(const std::vector<T>& perColor) const {
    if (skinId < 0 || skinId >= int(perColor.size())) return nullptr;
    return &perColor[std::size_t(skinId)];
}

void ColorBallPlayer::Awake() {
    MainPlayerRef() = rf::Ref<ColorBallPlayer>(this);
    collider_ = rf::Ref<rf::Collider>(GetComponent<rf::Collider>());
    rb_ = rf::Ref<rf::Rigidbody>(GetComponent<rf::Rigidbody>());
    lrMovement_ = rf::Ref<RigidLRMovement>(GetComponent<RigidLRMovement>());
    ballObjects_.clear();
    // The template is hidden here; SpawnBall switches on each copy it makes.
    if (ballPrefab) ballPrefab->SetActive(false);
}

void ColorBallPlayer::Start() {
    // The listeners hold a reference they can test instead of a bare this, so a click after the
    // player is gone does nothing.
    rf::Ref<ColorBallPlayer> self(this);
    if (rf::Button* play = tap2PlayButton.Get()) {
        play->GetGameObject().SetActive(true);
        play->onClick.AddListener([self] {
            if (self) self->OnClickPlay();
        });
    }
    if (rf::Button* next = tap2ContinueButton.Get()) {
        next->onClick.AddListener([self] {
            if (self) self->OnClickContinue();
        });
        next->GetGameObject().SetActive(false);
    }
    if (gameFinishTitleText) gameFinishTitleText->SetEnabled(false);

    int color = RandomExtensions::RandomRange(0, int(skins.size()));
    skinId = color;
    SwitchColor(color);
    state_ = CharacterState::Ready;
    // The state is not Playing yet, so LayoutBalls puts these balls straight in place instead of
    // moving them there. With multiBallMode off, one ball is made even if initBalls is 3.
    SpawnBall(initBalls);
    CheckSceneReferences();
}

// Warns but stops nothing: the code that uses these references tests them again and skips what is
// absent.
void ColorBallPlayer::CheckSceneReferences() {
    if (!camTarget) {
        camTargetMissing_ = true;
        rf::Log::Warning("{0} No camTarget: the camera target is not moved", kLogPrefix);
    }
    if (!ballPrefab) rf::Log::Warning("{0} No ballPrefab: the stack stays empty", kLogPrefix);
    if (!rb_) rf::Log::Warning("{0} No Rigidbody on the player: no bounce", kLogPrefix);
    if (skins.empty()) rf::Log::Warning("{0} No skins: the balls keep their material", kLogPrefix);
    struct PerColor {
        const char* name;
        std::size_t size;
    } arrays[] = {{"deadBallSkins", deadBallSkins.size()},
                  {"tapEffectNames", tapEffectNames.size()},
                  {"deadEffectNames", deadEffectNames.size()}};
    for (const PerColor& a : arrays)
        if (a.size < skins.size())
            rf::Log::Warning("{0} {1} has {2} of {3} colours: the others show nothing", kLogPrefix,
                             a.name, a.size, skins.size());
    if (!GameplayFx::HasEffectManager())
        rf::Log::Warning("{0} No EffectManager: no effects and no landing bonus", kLogPrefix);
    rf::Camera* cam = rf::Camera::Main();
    if (!cam || !cam->GetTransform().Find(kConfettiChild))
        rf::Log::Warning("{0} The main camera has no child '{1}'", kLogPrefix, kConfettiChild);
}

void ColorBallPlayer::OnClickPlay() {
    // A second click finds another state, so the start of a game is reported once.
    if (!IsReady(state_)) return;
    if (tap2PlayButton) tap2PlayButton->GetGameObject().SetActive(false);
    // Counts the click on play as a tap, so the same touch cannot also bounce the stack within
    // kTapInterval.
    lastTapTime_ = rf::Time::Now();
    GameDataManager::Shared().ReportGameStart();
    state_ = CharacterState::Playing;
}

void ColorBallPlayer::Update() {
    if (IsPlaying(state_)) UpdateControl();
}

void ColorBallPlayer::UpdateControl() {
    if (RigidLRMovement* lr = lrMovement_.Get(); lr && lr->Enabled() != tapMode)
        lr->SetEnabled(tapMode);
    rf::Rigidbody* rb = rb_.Get();
    // The constraint is tested before it is changed, so it is written only when tapMode has
    // flipped, which may happen during play.
    constexpr auto kFreezeX = rf::BodyConstraints::FreezePositionX;
    if (tapMode) {
        if (rb && !rf::HasAll(rb->Constraints(), kFreezeX)) rb->AddConstraints(kFreezeX);
        if (rf::Input::GetKeyDown(rf::KeyCode::Space) || TouchSample::Capture().TouchedAndNotUI())
            TapBounce();
    } else if (rb && rf::HasAll(rb->Constraints(), kFreezeX)) {
        rb->RemoveConstraints(kFreezeX);
    }
}

// Needs a ball and more than kTapInterval since the last accepted tap. A refused tap does not
// restart the interval.
void ColorBallPlayer::TapBounce() {
    double now = rf::Time::Now();
    if (ballObjects_.empty() || now - lastTapTime_ <= kTapInterval) return;
    lastTapTime_ = now;
    // The velocity is replaced, not added to, so a tap gives the same upward speed however fast
    // the stack was falling.
    if (rf::Rigidbody* rb = rb_.Get()) rb->SetVelocity(kUp * tapBounceSpeed);
    PlayColorEffect(tapEffectNames, tapEffectOffset, false);
    if (rf::GameObject* bottom = ballObjects_.back().Get())
        if (auto* animator = bottom->GetComponentInChildren<rf::Animator>())
            animator->SetTrigger(std::string(kJumpTrigger));
    // Comes after the jump trigger, because PopBall takes that same bottom ball off the stack.
    if (popBallOnTap) PopBall();
    GameplayFx::PlayImpact(GameplayFx::Impact::Light);
}

// Detaches the bottom ball, lets it grow and fade, and closes the gap. Losing the last ball means
// death, and so does a call on an empty stack.
void ColorBallPlayer::PopBall() {
    if (!ballObjects_.empty()) {
        rf::Ref<rf::GameObject> ball = ballObjects_.back();
        ballObjects_.pop_back();
        if (rf::GameObject* o = ball.Get()) {
            rf::Transform& t = o->GetTransform();
            // A layout move may still be running and would keep pulling the ball towards its old
            // place.
            rf::Tweens::Kill(t);
            t.SetParent(nullptr, true);
            rf::Renderer* renderer = FirstRenderer(*o);
            const auto* dead = ColorEntry(deadBallSkins);
            if (renderer && dead && *dead) {
                // The fade changes the material's colour, so it works on a clone; otherwise
                // everything sharing the dead skin would fade too. The lambdas hold the shared
                // pointer, which keeps the clone alive as long as they exist.
                std::shared_ptr<rf::Material> m = (*dead)->Clone();
                renderer->SetMaterial(m);
                rf::Tweens::Fade(
                    m.get(), [m] { return m->MainColor(); },
                    [m](const glm::vec4& c) { m->SetMainColor(c); }, 0.f, kPopSeconds,
                    [ball] { return bool(ball); })
                    .WithEase(rf::Ease::OutQuad);
            }
            rf::Tweens::Scale(t, glm::vec3(2.f), kPopSeconds).WithEase(rf::Ease::OutQuad);
            // The delay equals the length of the tweens, so the ball goes when they end.
            rf::Destroy(o, kPopSeconds);
        }
        LayoutBalls();
    }
    if (ballObjects_.empty()) Die();
}

// New balls are added at the back of the list, that is at the bottom, and push the others up.
// Without multiBallMode the loop stops as soon as there is one ball; a count of zero or less adds
// none.
void ColorBallPlayer::SpawnBall(int count) {
    for (int i = 0; i < count && ballPrefab; ++i) {
        if (!multiBallMode && !ballObjects_.empty()) break;
        rf::GameObject& ball = rf::Instantiate(*ballPrefab, &GetTransform(), false);
        const auto* skin = ColorEntry(skins);
        if (rf::Renderer* r = FirstRenderer(ball); r && skin && *skin) r->SetSharedMaterial(*skin);
        // Switched on after it has its skin.
        ball.SetActive(true);
        ballObjects_.emplace_back(&ball);
    }
    LayoutBalls();
}

// Places balls from the bottom up, reading the list backwards. With three balls a, b, c of local
// scale 0.5, c goes to height 0, b to 0.5 and a to 1. Each height uses the ball's own scale, so
// the stack is even only when all scales are equal. A ball that no longer exists leaves its slot
// empty.
void ColorBallPlayer::LayoutBalls() {
    const int n = int(ballObjects_.size());
    for (int k = 0; k < n; ++k) {
        rf::GameObject* ball = ballObjects_[std::size_t(n - 1 - k)].Get();
        if (!ball) continue;
        rf::Transform& t = ball->GetTransform();
        // Ends an earlier move first, or two tweens would pull the ball to different places.
        rf::Tweens::Kill(t);
        glm::vec3 place{0.f, float(k) * t.LocalScale().y, 0.f};
        if (IsPlaying(state_))
            rf::Tweens::MoveLocal(t, place, kLayoutSeconds);
        else
            t.SetLocalPosition(place);
    }
}

// skinId changes even when the colour has no material; the balls then keep their look, but blocks
// are matched against the new colour.
void ColorBallPlayer::SwitchColor(int colorIndex) {
    skinId = colorIndex;
    const auto* skin = ColorEntry(skins);
    if (!skin || !*skin) return;
    for (auto& ball : ballObjects_)
        if (ball)
            if (rf::Renderer* r = FirstRenderer(*ball)) r->SetSharedMaterial(*skin);
}

void ColorBallPlayer::FixedUpdate() {
    KeepCameraTargetDown();
}

// Lowers the target but does not raise it, so the view follows the fall and not each bounce: with
// the target at 5, a player at 7 leaves it there and a player at 4 brings it to 4.
void ColorBallPlayer::KeepCameraTargetDown() {
    rf::Transform* target = camTarget.Get();
    if (!target) return;
    float y = GetTransform().Position().y;
    if (target->Position().y > y) TransformExtensions::SetPositionY(*target, y);
}

void ColorBallPlayer::OnCollisionEnter(const rf::Collision& collision) {
    // The finish gives no bounce, even if the level has already ended and Win does nothing.
    if (collision.gameObject && collision.gameObject->CompareTag(kFinishTag)) {
        Win();
        return;
    }
    BounceOnContact();
}

// Several contacts can arrive in one physics step, for instance on the seam of two segments. They
// share the same fixed time, so only the first one bounces. The stack also bounces before play
// starts, but without the impact.
void ColorBallPlayer::BounceOnContact() {
    double step = rf::Time::FixedNow();
    if (step == lastBounceStep_) return;
    lastBounceStep_ = step;
    if (rf::Rigidbody* rb = rb_.Get()) rb->SetVelocity(kUp * groundBounceSpeed);
    if (IsPlaying(state_)) GameplayFx::PlayImpact(GameplayFx::Impact::Heavy);
}

void ColorBallPlayer::OnTriggerEnter(rf::Collider& other) {
    rf::GameObject& o = other.GetGameObject();
    // Entering a platform's trigger sets the target to that platform's height, up or down; the
    // next FixedUpdate lowers it again if the player is below.
    if (o.CompareTag(kPlatformTag))
        if (rf::Transform* target = camTarget.Get())
            TransformExtensions::SetPositionY(*target, o.GetTransform().Position().y);
}

// A segment of another colour is fatal unless it is neutral. Otherwise the landing scores 1 plus a
// bonus: with Balls() at 3, a matching segment gives 1 + 3 = 4 and a neutral one 1 + 6 = 7.
void ColorBallPlayer::HitBlockGround(ColorBlockGround& segment) {
    if (LevelEnded()) return;
    if (segment.skinId != skinId && segment.skinId != ColorBlockGround::kNeutral) {
        CrashOnWrongColor();
        return;
    }
    score_ += 1;
    // Balls are added before Balls() is read, so the new ones count towards the bonus.
    SpawnBall(segment.addBallValue);
    rf::UiText* text = GameplayFx::FindUIEffectText(kFlyTipsEffect);
    if (!text) return;  // the bonus comes only with its floating text
    const int n = Balls();
    std::string shown;
    if (segment.skinId == ColorBlockGround::kNeutral) {
        score_ += 2 * n;
        shown = rf::Log::Format(kPerfectText, 2 * n);
    } else {
        score_ += n;
        shown = rf::Log::Format(kAddBallsText, n);
    }
    GameplayFx::PlayPunchThenFlyText(*text, shown, kFlyPunchFactor, kFlyPunchSeconds, kFlyVibrato,
                                     kFlyRise, kFlySeconds);
}

// Die comes first and sets the state; its early return would skip the freeze and the result if the
// level had already ended. The balls then scatter and the effect stays attached to the player.
void ColorBallPlayer::CrashOnWrongColor() {
    if (LevelEnded()) return;
    Die();
    ReleaseBalls(true);
    PlayColorEffect(deadEffectNames, deadEffectOffset, true);
}

void ColorBallPlayer::PlayColorEffect(const std::vector<std::string>& names,
                                      const glm::vec3& offset, bool parentToPlayer) {
    const std::string* name = ColorEntry(names);
    if (!name || name->empty()) return;
    rf::GameObject* effect =
        GameplayFx::PlaySceneParticle(*name, GetTransform().TransformPoint(offset));
    if (effect && parentToPlayer) effect->GetTransform().SetParent(&GetTransform(), true);
}

// Stops the body and turns its collider off, so the player stays where it died while the result
// waits. The state is set first, which turns any later call into a no-op.
void ColorBallPlayer::Die() {
    if (LevelEnded()) return;
    state_ = CharacterState::Dead;
    if (rf::Rigidbody* rb = rb_.Get()) {
        rb->SetVelocity(glm::vec3(0.f));
        rb->SetIsKinematic(true);
    }
    if (rf::Collider* c = collider_.Get()) c->SetEnabled(false);
    StartRoutine(ShowResultAfterDelay(false));
}

void ColorBallPlayer::Win() {
    if (LevelEnded()) return;
    state_ = CharacterState::Win;
    // The win is stored now, level and scores together: a player who quits (or is killed)
    // before or on the result keeps all of it (continue only moves on).
    GameDataManager::Shared().StoreWin(score_);
    // Empties the stack, so the balls no longer follow the player during the delay.
    ReleaseBalls(true);
    StartRoutine(ShowResultAfterDelay(true));
    ShowConfetti();
}

void ColorBallPlayer::ShowConfetti() {
    rf::Camera* cam = rf::Camera::Main();
    if (!cam) return;
    if (rf::Transform* confetti = cam->GetTransform().Find(kConfettiChild))
        confetti->GetGameObject().SetActive(true);
}

void ColorBallPlayer::ReleaseBalls(bool scatter) {
    std::vector<rf::Ref<rf::GameObject>> balls;
    // The list is taken over in one step, so the stack already counts as empty while its balls are
    // let go.
    balls.swap(ballObjects_);
    for (auto& ref : balls) {
        rf::GameObject* ball = ref.Get();
        if (!ball) continue;
        rf::Transform& t = ball->GetTransform();
        // A layout tween would go on setting the position against the new body.
        rf::Tweens::Kill(t);
        // Each ball gets its own body and falls by itself, held to its depth and without turning.
        // Its collider is switched on so that it can hit things.
        auto& body = ball->AddComponent<rf::Rigidbody>();
        body.SetConstraints(rf::BodyConstraints::FreezePositionZ |
                            rf::BodyConstraints::FreezeRotation);
        if (auto* c = ball->GetComponent<rf::Collider>()) c->SetEnabled(true);
        t.SetParent(nullptr, true);
        // The common upward speed gets a random offset of length 1 at most, so the balls drift
        // apart.
        if (scatter) body.SetVelocity(kUp * groundBounceSpeed + rf::Random::InsideUnitSphere());
    }
}

rf::Routine ColorBallPlayer::ShowResultAfterDelay(bool won) {
    if (resultStarted_) co_return;  // a level shows one result and sends one report
    // Set before the wait, so a second routine started during the delay ends at once.
    resultStarted_ = true;
    co_await rf::WaitForSeconds(won ? kWinResultDelay : kLossResultDelay);
    if (tap2PlayButton) tap2PlayButton->GetGameObject().SetActive(false);
    if (tap2ContinueButton) tap2ContinueButton->GetGameObject().SetActive(true);
    if (rf::UiText* title = gameFinishTitleText.Get()) {
        title->SetEnabled(true);
        title->SetText(won ? rf::Log::Format(kLevelPassText, score_)
                           : std::string(kLevelFailedText));
    }
    rf::Log::Info("{0} {1}, score {2}", kLogPrefix, won ? "Level Pass" : "Level Failed", score_);
    // The report goes out after the delay with the score as it is then, while a win has already
    // been stored in Win.
    GameDataManager::Shared().ReportGameEnd(won, score_);
}

// Loading the same scene by name in Single mode replaces this one, so a new player starts again
// from Awake.
void ColorBallPlayer::OnClickContinue() {
    if (rf::Scene* scene = GetGameObject().GetScene())
        rf::SceneManager::LoadScene(scene->Name(), rf::LoadSceneMode::Single);
}

void ColorBallPlayer::OnDestroy() {
    // On a reload the new player may wake before this one is destroyed; the comparison keeps its
    // registration from being cleared.
    if (MainPlayerRef().Get() == this) MainPlayerRef().Reset();
}

// The names are plain strings, so renaming a member in C++ does not change the name it is
// registered under.
RF_COMPONENT(ColorBallPlayer) {
    t.Field("camTarget", &ColorBallPlayer::camTarget);
    t.Field("tapBounceSpeed", &ColorBallPlayer::tapBounceSpeed);
    t.Field("groundBounceSpeed", &ColorBallPlayer::groundBounceSpeed);
    t.Field("tapMode", &ColorBallPlayer::tapMode);
    t.Field("multiBallMode", &ColorBallPlayer::multiBallMode);
    t.Field("popBallOnTap", &ColorBallPlayer::popBallOnTap);
    // The only field registered with a range: 0 to kMaxInitBalls.
    t.Field("initBalls", &ColorBallPlayer::initBalls, 0, ColorBallPlayer::kMaxInitBalls);
    t.Field("skins", &ColorBallPlayer::skins);
    t.Field("deadBallSkins", &ColorBallPlayer::deadBallSkins);
    t.Field("tapEffectNames", &ColorBallPlayer::tapEffectNames);
    t.Field("tapEffectOffset", &ColorBallPlayer::tapEffectOffset);
    t.Field("deadEffectNames", &ColorBallPlayer::deadEffectNames);
    t.Field("deadEffectOffset", &ColorBallPlayer::deadEffectOffset);
    t.Field("ballPrefab", &ColorBallPlayer::ballPrefab);
    t.Field("tap2PlayButton", &ColorBallPlayer::tap2PlayButton);
    t.Field("tap2ContinueButton", &ColorBallPlayer::tap2ContinueButton);
    t.Field("gameFinishTitleText", &ColorBallPlayer::gameFinishTitleText);
    t.Method("OnClickPlay", &ColorBallPlayer::OnClickPlay);
    t.Method("OnClickContinue", &ColorBallPlayer::OnClickContinue);
    t.Method("SpawnBall", &ColorBallPlayer::SpawnBall);
    t.Method("SwitchColor", &ColorBallPlayer::SwitchColor);
    t.Method("TapBounce", &ColorBallPlayer::TapBounce);
    t.Method("PopBall", &ColorBallPlayer::PopBall);
}

}  // namespace ringfall
