#pragma once
// The scene's short visual effects: particle bursts in the scene and in the interface, and
// floating texts, each a clone of a hidden template that removes itself when done.

#include <glm/vec3.hpp>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace rf {
class GameObject;
class ParticleSystem;
class RectTransform;
class UiText;
}  // namespace rf

namespace ringfall {

/// Hides the templates the scene gives it when it is created and clones one for each effect.
/// Templates are found by exact object name; the first in child order wins. Every clone
/// destroys itself when its effect is over, so the manager keeps no list of running effects.
class EffectManager : public rf::Component {
public:
    /// Which text template a text animation clones (the values scenes store).
    enum class TextEffectPosition {
        Center = 0,
        CenterMiddle = 1,
        CenterTiny = 2,
        Left = 3,
        LeftMiddle = 4,
        Right = 5,
        RightMiddle = 6,
    };

    /// A spawned particle effect.
    struct EffectInstance {
        /// The activated clone of the template.
        rf::Ref<rf::GameObject> Effect;
        /// The particle system on the clone's own object, if any.
        rf::Ref<rf::ParticleSystem> EffectParticle;
        /// Every particle system of the clone and its descendants, each once.
        std::vector<rf::Ref<rf::ParticleSystem>> Particles;
    };

    /// Name of the child that holds the scene particle templates when no container is set.
    static constexpr const char* kSceneParticlesChild = "SceneParticles";

    /// Parent of the scene particle templates (none: the child "SceneParticles").
    rf::Ref<rf::Transform> sceneParticleContainer;
    /// Parent of the interface effect templates ("FlyTips" and the like).
    rf::Ref<rf::RectTransform> uiParticlesContainer;
    /// Text templates, one per TextEffectPosition.
    rf::Ref<rf::UiText> flyUpTextEffectCenter;
    rf::Ref<rf::UiText> flyUpTextEffectCenterMiddle;
    rf::Ref<rf::UiText> flyUpTextEffectCenterTiny;
    rf::Ref<rf::UiText> flyUpTextEffectLeft;
    rf::Ref<rf::UiText> flyUpTextEffectLeftMiddle;
    rf::Ref<rf::UiText> flyUpTextEffectRight;
    rf::Ref<rf::UiText> flyUpTextEffectRightMiddle;
    /// Template of the side tip text.
    rf::Ref<rf::UiText> leftStepsTipsText;

    /// The current manager: the one made last, none once it is destroyed.
    static EffectManager* Shared();

    /// Spawns the named scene particle template at a world point; none when no template has
    /// the name. A shape scale or speed factor above 0 multiplies every system's emission
    /// shape scale or simulation speed; 0 or less leaves it.
    std::optional<EffectInstance> PlaySceneParticle(const std::string& name,
                                                    const glm::vec3& position,
                                                    float shapeScale = -1.0f,
                                                    float speedFactor = -1.0f);
    /// As PlaySceneParticle, over the interface effect templates.
    std::optional<EffectInstance> PlayUIParticle(const std::string& name, const glm::vec3& position,
                                                 float shapeScale = -1.0f,
                                                 float speedFactor = -1.0f);
    /// True and the template itself (inactive) when an interface effect template has the name.
    bool FindUIEffectPrefab(const std::string& name, rf::GameObject*& prefab) const;
    /// True and an inactive clone under the template's parent when a template has the name.
    bool GetInstanceUIEffect(const std::string& name, rf::GameObject*& instance) const;
    /// The text template of a position, or nullptr.
    rf::UiText* GetTextPrefab(TextEffectPosition position) const;
    /// An inactive clone of a position's text template under its parent; nullptr when the
    /// position has no template. "Instane" is spelt so because callers rely on it.
    rf::UiText* GetInstane(TextEffectPosition position) const;

    /// Fades in and grows a text to 1.5 times its scale, then fades and shrinks it back and
    /// destroys it; each half takes 0.5/speed seconds. With clone set a copy is animated.
    /// Returns the animated text; nullptr (with a warning) for no text or a speed not above 0.
    rf::UiText* PlayScaleTextAnim(rf::UiText* text, const std::string& message, float speed,
                                  bool clone);
    /// PlayScaleTextAnim on a clone of the position's template.
    rf::UiText* PlayScaleTextAnim(const std::string& message, TextEffectPosition position,
                                  float speed);
    /// Fades a text in over 0.5/speed seconds while it rises 80 units in 1/speed seconds, then
    /// destroys it. With clone set a copy is animated.
    rf::UiText* PlayFlyUpTextAnim(rf::UiText* text, const std::string& message, float speed,
                                  bool clone);
    /// PlayFlyUpTextAnim on a clone of the position's template.
    rf::UiText* PlayFlyUpTextAnim(const std::string& message, TextEffectPosition position,
                                  float speed);
    /// Clones the text under its parent and runs PlayPunchThenFlyTextInstance on the clone.
    static rf::UiText* PlayPunchThenFlyText(rf::UiText* text, const std::string& message,
                                            float punchFactor, float punchDuration, int vibrato,
                                            float riseOffset, float riseDuration);
    /// Punches the text's scale by its scale times punchFactor, then fades it (and its outline)
    /// out while it rises riseOffset units in riseDuration seconds, then destroys it.
    static rf::UiText* PlayPunchThenFlyTextInstance(rf::UiText* text, const std::string& message,
                                                    float punchFactor, float punchDuration,
                                                    int vibrato, float riseOffset,
                                                    float riseDuration);
    /// Slides a clone of the side tip in to anchored x -8, holds it 0.6 s and slides it back to
    /// 100, each slide 1/speed seconds; then destroys it.
    rf::UiText* PlayLeftStepsTipsTextAnim(const std::string& message, float speed);

    /// Name of the interface template the coin collect animations fly.
    static constexpr const char* kCoinImage = "CoinImage";
    /// Images one collect burst shows at most; a larger count is cut to it with a warning.
    static constexpr int kMaxCollectImages = 200;
    /// Warning for a cut count: the count asked for and the most allowed.
    static constexpr const char* kCollectCountCutWarning =
        "[EffectManager] PlayCollectUIImageAnim: {0} images asked, {1} shown";
    /// Warning for a scene item flight without a main camera.
    static constexpr const char* kNoMainCameraWarning =
        "[EffectManager] PlayCollectSceneItemAnim: no main camera to place '{0}'";

    /// Pops `count` clones of the named interface template around a start point (world position
    /// in the interface), then after 0.2 s flies them one every 0.1 s to the template's place,
    /// with a haptic selection tick at each arrival. Returns the flight time plus 0.1 x count +
    /// 0.2, or -1 when no template has the name. Clones that have not left when the manager is
    /// disabled or destroyed go with it.
    float PlayCollectUIImageAnim(const std::string& name, const glm::vec3& startPoint, int count);
    /// Twenty "CoinImage" clones from a start point.
    float PlayCollectCoinAnim(const glm::vec3& startPoint);
    /// Flies one clone of the named template from the screen place of a 3D point to the
    /// template's place in 1 s, with a haptic tick on arrival. Returns 1, or -1 when no template
    /// has the name or no main camera can place the point.
    float PlayCollectSceneItemAnim(const std::string& name, const glm::vec3& worldPoint);
    /// One "CoinImage" from a 3D point.
    float PlayCollectSceneCoinAnim(const glm::vec3& worldPoint);
    /// PlayCollectCoinAnim from the place of the first active object of that name: the form a
    /// scene's event binding can call. -1 with a warning when no such object is found.
    float PlayCollectCoinAnimFrom(const std::string& objectName);
    /// Warning when PlayCollectCoinAnimFrom finds no object of the name.
    static constexpr const char* kNoStartObjectWarning =
        "[EffectManager] PlayCollectCoinAnimFrom: no object '{0}' to start from";

    /// The scene particle templates in child order.
    const std::vector<rf::Ref<rf::GameObject>>& SceneParticleTemplates() const {
        return sceneParticleTemplates_;
    }
    /// The interface effect templates in child order.
    const std::vector<rf::Ref<rf::GameObject>>& UiEffectTemplates() const {
        return uiEffectTemplates_;
    }

    /// Becomes the shared manager, gathers and hides the templates.
    void Awake() override;
    /// Removes the collect images still waiting to leave.
    void OnDisable() override;
    /// Stops being the shared manager.
    void OnDestroy() override;

private:
    struct CollectBurst;
    void Fly(CollectBurst& burst);

    std::vector<std::shared_ptr<CollectBurst>> pendingBursts_;
    std::vector<rf::Ref<rf::GameObject>> sceneParticleTemplates_;
    std::vector<rf::Ref<rf::GameObject>> uiEffectTemplates_;
};

}  // namespace ringfall
