#pragma once
// The ball stack player: its stack of coloured balls, taps, bounces, landings, the end of a level
// and its result.

#include <glm/vec3.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/routine/Routine.h"
#include "game/gameplay/CharacterState.h"

namespace rf {
class Button;
class Collider;
class GameObject;
class Material;
class Rigidbody;
class Transform;
class UiText;
}  // namespace rf

namespace ringfall {

class ColorBlockGround;
class RigidLRMovement;

/// The title shown after a won level; {0} is the score.
inline constexpr std::string_view kLevelPassText = "Level Pass\n{0}";
/// The title shown after a lost level.
inline constexpr std::string_view kLevelFailedText = "Level Failed";
/// The floating text of a landing on a neutral segment; {0} is the bonus.
inline constexpr std::string_view kPerfectText = "Perfect\n+{0}";
/// The floating text of a landing on the stack's colour, and the labels of rings and pads.
inline constexpr std::string_view kAddBallsText = "+{0}";
/// The interface effect template whose text floats up after a landing.
inline constexpr std::string_view kFlyTipsEffect = "FlyTips";
/// The main camera's child switched on by a win ("Confetii", spelt so because the scene files
/// rely on it).
inline constexpr std::string_view kConfettiChild = "Confetii";
/// The animator trigger fired on the bottom ball at a tap.
inline constexpr std::string_view kJumpTrigger = "Jump";
/// Tags of the course.
inline constexpr std::string_view kPlayerTag = "Player";
inline constexpr std::string_view kFinishTag = "Finish";
inline constexpr std::string_view kPlatformTag = "Platform";
inline constexpr std::string_view kGroundTag = "Ground";

/// The player of the main game scene: a stack of balls of one colour on an object with a rigid
/// body, a collider and lateral movement. Bounces on every contact but the finish; a tap throws it
/// up and pops its bottom ball; landing on a segment of its colour (or a neutral one) scores and
/// adds balls, landing on another colour kills it. A level ends once, won or lost.
class ColorBallPlayer final : public rf::Component {
public:
    /// Seconds that must pass after an accepted tap (or the play button) before the next tap.
    static constexpr double kTapInterval = 0.2;
    /// Seconds a ball takes to slide into place while playing, and a popped ball to vanish.
    static constexpr float kLayoutSeconds = 0.5f;
    static constexpr float kPopSeconds = 0.15f;
    /// Seconds before the result shows after a win and after a loss.
    static constexpr double kWinResultDelay = 1.5;
    static constexpr double kLossResultDelay = 2.0;
    /// Most balls a scene may give the stack on the first frame (each ball is an object).
    static constexpr int kMaxInitBalls = 1000;
    /// The most balls one pad or ring segment may add at a landing (checked in scene files).
    static constexpr int kMaxAddedBalls = 1000;

    // Serialized fields.
    rf::Ref<rf::Transform> camTarget;  ///< moved vertically only: down with the stack
    float tapBounceSpeed = 10.f;       ///< upward speed of an accepted tap
    float groundBounceSpeed = 15.f;    ///< upward speed of every contact, and of released balls
    bool tapMode = true;               ///< taps are read and lateral movement is on
    bool multiBallMode = true;         ///< the stack may hold more than one ball
    bool popBallOnTap = true;          ///< every accepted tap pops the bottom ball
    int initBalls = 10;                ///< balls spawned on the first frame
    std::vector<std::shared_ptr<rf::Material>> skins;          ///< ball material per colour
    std::vector<std::shared_ptr<rf::Material>> deadBallSkins;  ///< popped-ball material per colour
    std::vector<std::string> tapEffectNames;  ///< scene particle per colour at a tap ("" none)
    glm::vec3 tapEffectOffset{0.f, -0.5f, 0.f};
    std::vector<std::string> deadEffectNames;  ///< scene particle per colour at a crash ("" none)
    glm::vec3 deadEffectOffset{0.f, -0.5f, 0.f};
    rf::Ref<rf::GameObject> ballPrefab;       ///< the ball cloned into the stack
    rf::Ref<rf::Button> tap2PlayButton;       ///< starts the level
    rf::Ref<rf::Button> tap2ContinueButton;   ///< reloads the scene after the result
    rf::Ref<rf::UiText> gameFinishTitleText;  ///< the result title

    /// The player of the scene (the last one created), or nullptr.
    static ColorBallPlayer* MainPlayer();
    /// The current colour index, shared by everything that compares colours.
    static int skinId;

    /// The score of this level.
    int Score() const { return score_; }
    /// Number of balls in the stack.
    int Balls() const { return int(ballObjects_.size()); }
    /// The balls, top first.
    const std::vector<rf::Ref<rf::GameObject>>& BallObjects() const { return ballObjects_; }
    /// The state of the stack.
    CharacterState PlayerState() const { return state_; }
    /// True once the level has been won or lost: landings, finish contacts and crashes do nothing.
    bool LevelEnded() const;
    /// The player's rigid body, lateral movement and own collider (nullptr when missing).
    rf::Rigidbody* Rb() const;
    RigidLRMovement* LRMovement() const;
    rf::Collider* MainCollider() const;
    /// Number of colours (the length of skins).
    int ColorCount() const { return int(skins.size()); }

    /// Adds balls of the current colour at the bottom (one at most, on an empty stack, when
    /// multiBallMode is off).
    void SpawnBall(int count);
    /// Makes the index the current colour and repaints every ball.
    void SwitchColor(int colorIndex);
    /// The play button: start the level.
    void OnClickPlay();
    /// The per-frame control step while playing.
    void UpdateControl();
    /// One tap: throw the stack up, fire the bottom ball's trigger and pop it.
    void TapBounce();
    /// Removes the bottom ball with a grow-and-fade; dies when none is left.
    void PopBall();
    /// Places the balls one above the other (tweened while playing).
    void LayoutBalls();
    /// The reaction to a contact with anything but the finish: the upward bounce, and a heavy
    /// haptic while playing. Runs once per physics step however many colliders report it; course
    /// pieces that leave at the contact call it themselves, since their contact ends with them.
    void BounceOnContact();
    /// Lowers the camera target to the stack; never raises it.
    void KeepCameraTargetDown();

    /// The landing rule on a segment: score, balls and bonus, or a crash on another colour.
    void HitBlockGround(ColorBlockGround& segment);
    /// The loss by a wrong colour: die, scatter the balls, show the crash effect.
    void CrashOnWrongColor();
    /// The end of a lost level.
    void Die();
    /// The end of a won level.
    void Win();
    /// Turns every ball into a free falling body; with scatter they fly up and apart.
    void ReleaseBalls(bool scatter);
    /// Shows the result after a pause and reports the end of the level.
    rf::Routine ShowResultAfterDelay(bool won);
    /// The continue button: one level further after a win, then reload the scene.
    void OnClickContinue();

    /// Becomes the main player, takes its body, collider and movement, hides the ball template.
    void Awake() override;
    /// Wires the buttons, draws the colour, spawns the first stack: Ready.
    void Start() override;
    /// The control step while playing.
    void Update() override;
    /// The camera target step.
    void FixedUpdate() override;
    /// The finish wins; anything else bounces.
    void OnCollisionEnter(const rf::Collision& collision) override;
    /// A "Platform" trigger puts the camera target at its height.
    void OnTriggerEnter(rf::Collider& other) override;
    /// Stops being the main player.
    void OnDestroy() override;

private:
    // Scene references read every step or frame; each missing one is logged once, at the start.
    void CheckSceneReferences();
    // The colour's entry of a per-colour array, or nullptr when the array does not reach it.
    template <class T>
    const T* ColorEntry(const std::vector<T>& perColor) const;
    void PlayColorEffect(const std::vector<std::string>& names, const glm::vec3& offset,
                         bool parentToPlayer);
    void ShowConfetti();

    std::vector<rf::Ref<rf::GameObject>> ballObjects_;
    rf::Ref<rf::Rigidbody> rb_;
    rf::Ref<RigidLRMovement> lrMovement_;
    rf::Ref<rf::Collider> collider_;
    CharacterState state_ = CharacterState::NotInited;
    int score_ = 0;
    double lastTapTime_ = 0;
    double lastBounceStep_ = -1;
    bool resultStarted_ = false;
    bool camTargetMissing_ = false;
};

}  // namespace ringfall
