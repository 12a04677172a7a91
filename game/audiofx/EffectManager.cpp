/*
 * Plays particle effects and floating texts by cloning templates that sit in the scene. Awake
 * publishes the manager, deactivates the templates and lists the particle ones by container, so
 * particle lookups before it find nothing. Particle calls go through Spawn, which tunes a clone
 * and activates it. Text calls clone or take an element, then chain tweens whose last callback
 * destroys it; the floating ones are fitted on the screen first. Callbacks hold references rather
 * than pointers, since an element can vanish in mid-animation.
 */
#include "game/audiofx/EffectManager.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/scene/FieldTraits.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiText.h"
#include "engine/ui/UiTweens.h"

RF_ENUM_NAMES(ringfall::EffectManager::TextEffectPosition, {"Center", 0}, {"CenterMiddle", 1},
              {"CenterTiny", 2}, {"Left", 3}, {"LeftMiddle", 4}, {"Right", 5}, {"RightMiddle", 6});

namespace ringfall {

RF_COMPONENT(EffectManager) {
    t.Field("sceneParticleContainer", &EffectManager::sceneParticleContainer);
    t.Field("uiParticlesContainer", &EffectManager::uiParticlesContainer);
    t.Field("flyUpTextEffectCenter", &EffectManager::flyUpTextEffectCenter);
    t.Field("flyUpTextEffectCenterMiddle", &EffectManager::flyUpTextEffectCenterMiddle);
    t.Field("flyUpTextEffectCenterTiny", &EffectManager::flyUpTextEffectCenterTiny);
    t.Field("flyUpTextEffectLeft", &EffectManager::flyUpTextEffectLeft);
    t.Field("flyUpTextEffectLeftMiddle", &EffectManager::flyUpTextEffectLeftMiddle);
    t.Field("flyUpTextEffectRight", &EffectManager::flyUpTextEffectRight);
    t.Field("flyUpTextEffectRightMiddle", &EffectManager::flyUpTextEffectRightMiddle);
    t.Field("leftStepsTipsText", &EffectManager::leftStepsTipsText);
    t.Method("PlayCollectCoinAnimFrom", &EffectManager::PlayCollectCoinAnimFrom);
}

namespace {

using Instance = EffectManager::EffectInstance;

// Scale of the scale text at its largest, and the rise of the fly-up text.
constexpr float kScaleTextGrowth = 1.5f;
// In the parent's local units. PlayFlyUpTextAnim gives the same value to KeepOnScreen and to the
// move, so the space checked is the space travelled.
constexpr float kFlyUpRise = 80.0f;
// Anchored x of the side tip off screen and on screen, and its stay.
constexpr float kTipHiddenX = 100.0f;
constexpr float kTipShownX = -8.0f;
constexpr float kTipStaySeconds = 0.6f;
// Floating texts keep this share of the screen's shorter side clear of its edges.
constexpr float kScreenMargin = 0.02f;

rf::Ref<EffectManager> shared;

// Deactivates the direct children of a container and lists them in child order.
void Gather(rf::Transform* container, std::vector<rf::Ref<rf::GameObject>>& out) {
    out.clear();
    // Without a container the list stays empty, so lookups in it return nullptr instead of
    // failing.
    if (container == nullptr) return;
    for (const auto& child : container->GetGameObject().Children()) {
        child->SetActive(false);
        out.emplace_back(child.get());
    }
}

// Templates destroyed since Awake are skipped, and of two with the same name the first in child
// order wins.
rf::GameObject* FindByName(const std::vector<rf::Ref<rf::GameObject>>& templates,
                           const std::string& name) {
    for (const auto& ref : templates)
        if (rf::GameObject* o = ref.Get(); o != nullptr && o->Name() == name) return o;
    return nullptr;
}

// Clones the named template, tunes its particle systems and activates it last. A shapeScale or
// speedFactor of 0 or less leaves that setting alone; above 0 it multiplies the template's own
// value, so a shape scale of 2 with shapeScale 1.5 becomes 3. An unknown name gives nullopt.
std::optional<Instance> Spawn(const std::vector<rf::Ref<rf::GameObject>>& templates,
                              const std::string& name, const glm::vec3& position, float shapeScale,
                              float speedFactor) {
    rf::GameObject* source = FindByName(templates, name);
    if (source == nullptr) return std::nullopt;
    rf::Transform& from = source->GetTransform();
    // The template's local rotation and scale become the clone's world rotation and scale.
    rf::GameObject& clone = rf::Instantiate(*source, position, from.LocalRotation());
    // The scale is set before the parent, because SetParent with true keeps the world placement;
    // set afterwards, it would be multiplied by the parent's scale.
    clone.GetTransform().SetLocalScale(from.LocalScale());
    clone.GetTransform().SetParent(from.Parent(), true);

    Instance instance;
    instance.Effect = rf::Ref<rf::GameObject>(clone);
    for (rf::ParticleSystem* system : clone.GetComponentsInChildren<rf::ParticleSystem>(true)) {
        if (shapeScale > 0.0f) system->SetShapeScale(system->ShapeScale() * shapeScale);
        if (speedFactor > 0.0f) system->simulationSpeed *= speedFactor;
        instance.Particles.emplace_back(system);
    }
    // Refers to the system on the clone's root, so it is empty when the systems sit on children;
    // Particles lists those too.
    instance.EffectParticle = rf::Ref<rf::ParticleSystem>(clone.GetComponent<rf::ParticleSystem>());
    if (clone.GetComponent<rf::ParticleSystemAutoDestruct>() == nullptr)
        clone.AddComponent<rf::ParticleSystemAutoDestruct>();
    // Activation comes last so that the effect starts with its final shape, speed and
    // auto-destruct component.
    clone.SetActive(true);
    return instance;
}

// An inactive copy of an element under its parent, at the same local placement.
rf::GameObject& CloneInPlace(const rf::GameObject& source) {
    return rf::Instantiate(source, source.GetTransform().Parent(), false);
}

rf::UiText* CloneText(const rf::UiText& text) {
    return CloneInPlace(text.GetGameObject()).GetComponent<rf::UiText>();
}

// A text animation needs a text and a speed above 0; a warning names the animation otherwise.
bool CanAnimate(const rf::UiText* text, float speed, const char* animation) {
    if (text == nullptr) {
        rf::Log::Warning("[EffectManager] {0}: no text element to animate", animation);
        return false;
    }
    // The negated comparison also refuses NaN, which speed <= 0 would let through. The callers
    // divide by speed, so 0 would give an endless duration.
    if (!(speed > 0.0f)) {
        rf::Log::Warning("[EffectManager] {0}: speed {1} refused, it must be above 0", animation,
                         speed);
        return false;
    }
    return true;
}

// Shows a text with the message, fully transparent, ready to fade in.
void PrepareHidden(rf::UiText& text, const std::string& message) {
    text.GetGameObject().SetActive(true);
    text.SetText(message);
    text.SetAlpha(0.0f);
}

// The laid-out text of an element in its local space (origin at its pivot): its block placed in
// its rectangle by its alignment, widened by the outline.
rf::Rect InkBox(rf::UiText& text, const rf::RectTransform& rect) {
    const rf::Rect r = rect.LocalRect();
    glm::vec2 size = text.PreferredSize();
    if (size.x <= 0.0f || size.y <= 0.0f) return r;  // no fonts to measure with: the rectangle
    const rf::Outline* outline = text.GetComponent<rf::Outline>();
    const float pad = outline != nullptr ? std::max(0.0f, outline->effectDistance) : 0.0f;
    // AlignBlock gives the block's offset inside the rectangle, and r.x and r.y move it to
    // pivot-based coordinates. With a pad of 2, a 100 by 20 block grows to 104 by 24 and its
    // corner moves out by 2 each way.
    const glm::vec2 at = glm::vec2(r.x, r.y) + rf::AlignBlock(text.alignment, size, r.Size());
    return {at.x - pad, at.y - pad, size.x + 2 * pad, size.y + 2 * pad};
}

// How far to move a span [lo, hi] so it lies in [margin, size - margin]: centred when it is
// longer.
float ShiftInside(float lo, float hi, float size, float margin) {
    // With size 1000 and margin 20, [-10, 90] shifts by 30 to [20, 120], and [950, 1010] by -30 to
    // [920, 980]. A span of [100, 1100] exceeds the 960 available and shifts by -100 to [0, 1000],
    // overrunning both margins equally.
    if (hi - lo > size - 2 * margin) return size / 2 - (lo + hi) / 2;
    if (lo < margin) return margin - lo;
    if (hi > size - margin) return size - margin - hi;
    return 0.0f;
}

// Keeps a floating text inside the screen all through its animation: at its largest (its scale
// now times peakScale, about its pivot) and at the top of its rise (rise units up its parent,
// at its scale now). It moves in as far as needed, and shrinks first when even that cannot fit.
void KeepOnScreen(rf::UiText& text, float peakScale, float rise) {
    rf::RectTransform* rect = text.GetComponent<rf::RectTransform>();
    const glm::vec2 screen(static_cast<float>(rf::Screen::Width()),
                           static_cast<float>(rf::Screen::Height()));
    if (rect == nullptr || screen.x <= 0.0f || screen.y <= 0.0f) return;
    // The message has just been set, so the layout is brought up to date before the rectangle is
    // measured; a stale one would give the wrong box.
    rect->SyncLayoutChain();
    rf::Transform& t = text.GetTransform();
    const rf::Rect box = InkBox(text, *rect);
    const rf::Transform* parent = t.Parent();
    // The rise is given in the parent's local units, while sweep adds it to world positions, so it
    // is converted first.
    const glm::vec2 lift = parent != nullptr ? glm::vec2(parent->TransformVector({0, rise, 0}))
                                             : glm::vec2(0.0f, rise);
    // The screen box the text sweeps: largest where it stands, and risen at its scale now.
    auto sweep = [&] {
        // Starting from infinities, the first corner sets both bounds. Scaling a corner before
        // TransformPoint grows the box about the pivot, the local origin: with peakScale 1.5 an
        // edge at 50 counts as 75.
        glm::vec2 lo(INFINITY), hi(-INFINITY);
        for (const auto& [scale, offset] :
             {std::pair{peakScale, glm::vec2(0.0f)}, std::pair{1.0f, lift}})
            for (glm::vec2 corner : {box.Min(), box.Max()}) {
                const glm::vec2 p = glm::vec2(t.TransformPoint({corner * scale, 0.0f})) + offset;
                lo = glm::min(lo, p);
                hi = glm::max(hi, p);
            }
        return std::pair{lo, hi};
    };
    auto [lo, hi] = sweep();
    // On a 1920 by 1080 screen the margin is 0.02 * 1080 = 21.6, leaving 1876.8 by 1036.8 of room.
    const float margin = kScreenMargin * std::min(screen.x, screen.y);
    const glm::vec2 room = screen - 2 * margin;
    const glm::vec2 extent = hi - lo;
    // The cap of 1 keeps a small text from being enlarged. An extent twice as wide as the room
    // gives 0.5, and one factor for both axes keeps the text's proportions.
    const float fit = std::min({1.0f, room.x / extent.x, room.y / extent.y});
    if (fit < 1.0f) {
        t.SetLocalScale(t.LocalScale() * fit);
        // Shrinking about the pivot moves the corners, so the bounds are measured again before the
        // shift is worked out.
        std::tie(lo, hi) = sweep();
    }
    const glm::vec3 shift(ShiftInside(lo.x, hi.x, screen.x, margin),
                          ShiftInside(lo.y, hi.y, screen.y, margin), 0);
    if (shift.x == 0.0f && shift.y == 0.0f) return;
    const glm::vec3 at = t.Position();
    // Subtracting two converted points leaves the shift in the parent's units without the parent's
    // own position; converting the shift alone as a point would mix that position in.
    const glm::vec3 local = parent != nullptr ? parent->InverseTransformPoint(at + shift) -
                                                    parent->InverseTransformPoint(at)
                                              : shift;
    rect->SetAnchoredPosition(rect->AnchoredPosition() + glm::vec2(local));
}

// The tween may end after the object is gone, so the callback looks it up again and does nothing
// when it is missing.
std::function<void()> DestroyWhenDone(rf::UiText& text) {
    return [object = rf::Ref<rf::GameObject>(text.GetGameObject())] {
        if (rf::GameObject* o = object.Get()) rf::Destroy(o);
    };
}

}  // namespace

EffectManager* EffectManager::Shared() {
    return shared.Get();
}

void EffectManager::Awake() {
    shared = rf::Ref<EffectManager>(*this);
    rf::Transform* particles = sceneParticleContainer.Get();
    if (particles == nullptr) particles = GetTransform().Find(kSceneParticlesChild);
    // Gather takes the children as they are now; one added to the container later is not in the
    // list.
    Gather(particles, sceneParticleTemplates_);
    Gather(uiParticlesContainer ? &uiParticlesContainer->GetTransform() : nullptr,
           uiEffectTemplates_);
    // Inactive text templates still serve as sources for clones; unset fields are skipped.
    for (rf::UiText* text : {flyUpTextEffectCenter.Get(), flyUpTextEffectCenterMiddle.Get(),
                             flyUpTextEffectCenterTiny.Get(), flyUpTextEffectLeft.Get(),
                             flyUpTextEffectLeftMiddle.Get(), flyUpTextEffectRight.Get(),
                             flyUpTextEffectRightMiddle.Get(), leftStepsTipsText.Get()})
        if (text != nullptr) text->GetGameObject().SetActive(false);
}

void EffectManager::OnDestroy() {
    // Another manager's Awake may have replaced the shared reference by now; clearing it without
    // this check would drop that manager.
    if (shared.Raw() == this) shared.Reset();
}

std::optional<EffectManager::EffectInstance> EffectManager::PlaySceneParticle(
    const std::string& name, const glm::vec3& position, float shapeScale, float speedFactor) {
    return Spawn(sceneParticleTemplates_, name, position, shapeScale, speedFactor);
}

std::optional<EffectManager::EffectInstance> EffectManager::PlayUIParticle(
    const std::string& name, const glm::vec3& position, float shapeScale, float speedFactor) {
    return Spawn(uiEffectTemplates_, name, position, shapeScale, speedFactor);
}

// Hands out the template itself, so changes to it show in the effects cloned from it later; prefab
// becomes nullptr when the name is unknown.
bool EffectManager::FindUIEffectPrefab(const std::string& name, rf::GameObject*& prefab) const {
    prefab = FindByName(uiEffectTemplates_, name);
    return prefab != nullptr;
}

bool EffectManager::GetInstanceUIEffect(const std::string& name, rf::GameObject*& instance) const {
    rf::GameObject* source = FindByName(uiEffectTemplates_, name);
    instance = source != nullptr ? &CloneInPlace(*source) : nullptr;
    // Unlike Spawn, nothing here tunes the copy, adds the auto-destruct component or activates it;
    // that is left to the caller.
    if (instance != nullptr) instance->SetActive(false);
    return instance != nullptr;
}

rf::UiText* EffectManager::GetTextPrefab(TextEffectPosition position) const {
    switch (position) {
        case TextEffectPosition::Center:
            return flyUpTextEffectCenter.Get();
        case TextEffectPosition::CenterMiddle:
            return flyUpTextEffectCenterMiddle.Get();
        case TextEffectPosition::CenterTiny:
            return flyUpTextEffectCenterTiny.Get();
        case TextEffectPosition::Left:
            return flyUpTextEffectLeft.Get();
        case TextEffectPosition::LeftMiddle:
            return flyUpTextEffectLeftMiddle.Get();
        case TextEffectPosition::Right:
            return flyUpTextEffectRight.Get();
        case TextEffectPosition::RightMiddle:
            return flyUpTextEffectRightMiddle.Get();
    }
    // Reached by a value outside the enum, such as one cast from an integer; an unset field
    // likewise gives nullptr.
    return nullptr;
}

// The clone comes back inactive, so its text can be set before it shows;
// PlayPunchThenFlyTextInstance accepts such a clone and activates it itself.
rf::UiText* EffectManager::GetInstane(TextEffectPosition position) const {
    rf::UiText* prefab = GetTextPrefab(position);
    if (prefab == nullptr) {
        rf::Log::Warning("[EffectManager] no text template for position {0}",
                         static_cast<int>(position));
        return nullptr;
    }
    rf::UiText* clone = CloneText(*prefab);
    clone->GetGameObject().SetActive(false);
    return clone;
}

// Grows the text to 1.5 times its scale while it fades in, then shrinks it back while it fades
// out. Each half takes 0.5 / speed seconds, so speed 2 gives 0.25 and 0.25. The element is
// destroyed at the end, and with clone false that is the caller's own element.
rf::UiText* EffectManager::PlayScaleTextAnim(rf::UiText* text, const std::string& message,
                                             float speed, bool clone) {
    if (!CanAnimate(text, speed, "PlayScaleTextAnim")) return nullptr;
    rf::UiText& e = clone ? *CloneText(*text) : *text;
    PrepareHidden(e, message);
    // Fitting comes after the message is set, as it measures the text, and before the tweens, as
    // it may change the scale they start from.
    KeepOnScreen(e, kScaleTextGrowth, 0.0f);
    const float half = 0.5f / speed;
    rf::Transform& transform = e.GetTransform();
    rf::UiTweens::Fade(e, 1.0f, half).WithEase(rf::Ease::OutQuad);
    rf::Tweens::Scale(transform, transform.LocalScale() * kScaleTextGrowth, half)
        .WhenDone([text = rf::Ref<rf::UiText>(e), half] {
            rf::UiText* shown = text.Get();
            if (shown == nullptr) return;
            rf::Transform& t = shown->GetTransform();
            rf::UiTweens::Fade(*shown, 0.0f, half).WithEase(rf::Ease::OutQuad);
            // Dividing the reached scale undoes the growth: 0.8 goes to 1.2 and back to 0.8.
            rf::Tweens::Scale(t, t.LocalScale() / kScaleTextGrowth, half)
                .WhenDone(DestroyWhenDone(*shown));
        });
    return &e;
}

// Cloning keeps the template for the next call. A missing template reaches the other overload as
// nullptr and is refused there with a warning.
rf::UiText* EffectManager::PlayScaleTextAnim(const std::string& message,
                                             TextEffectPosition position, float speed) {
    return PlayScaleTextAnim(GetTextPrefab(position), message, speed, true);
}

// Fades in during the first half of the rise and stays visible until it is destroyed at the top.
// At speed 2 the fade takes 0.25 seconds and the 80 units of rise 0.5 seconds. With clone false
// the given element itself is destroyed.
rf::UiText* EffectManager::PlayFlyUpTextAnim(rf::UiText* text, const std::string& message,
                                             float speed, bool clone) {
    if (!CanAnimate(text, speed, "PlayFlyUpTextAnim")) return nullptr;
    rf::UiText& e = clone ? *CloneText(*text) : *text;
    PrepareHidden(e, message);
    KeepOnScreen(e, 1.0f, kFlyUpRise);
    rf::Transform& transform = e.GetTransform();
    rf::UiTweens::Fade(e, 1.0f, 0.5f / speed).WithEase(rf::Ease::OutQuad);
    // The target is worked out from the position after KeepOnScreen, which may have moved the
    // text.
    rf::Tweens::MoveLocalY(transform, transform.LocalPosition().y + kFlyUpRise, 1.0f / speed)
        .WhenDone(DestroyWhenDone(e));
    return &e;
}

rf::UiText* EffectManager::PlayFlyUpTextAnim(const std::string& message,
                                             TextEffectPosition position, float speed) {
    return PlayFlyUpTextAnim(GetTextPrefab(position), message, speed, true);
}

rf::UiText* EffectManager::PlayPunchThenFlyText(rf::UiText* text, const std::string& message,
                                                float punchFactor, float punchDuration, int vibrato,
                                                float riseOffset, float riseDuration) {
    // Checked before cloning, since CloneText needs an element. The caller's text is left as it
    // is; the clone is animated and destroyed.
    if (text == nullptr) {
        rf::Log::Warning("[EffectManager] PlayPunchThenFlyText: no text element to animate");
        return nullptr;
    }
    return PlayPunchThenFlyTextInstance(CloneText(*text), message, punchFactor, punchDuration,
                                        vibrato, riseOffset, riseDuration);
}

// Animates the given element itself and destroys it at the end, so the caller must not need it
// afterwards. The rise and the fade-out start together once the punch is done.
rf::UiText* EffectManager::PlayPunchThenFlyTextInstance(rf::UiText* text,
                                                        const std::string& message,
                                                        float punchFactor, float punchDuration,
                                                        int vibrato, float riseOffset,
                                                        float riseDuration) {
    if (text == nullptr) {
        rf::Log::Warning("[EffectManager] PlayPunchThenFlyTextInstance: no text element");
        return nullptr;
    }
    text->GetGameObject().SetActive(true);
    text->SetText(message);
    // The punch swings the scale out by punchFactor times itself, and back through the other side.
    KeepOnScreen(*text, 1.0f + std::abs(punchFactor), riseOffset);
    rf::Transform& transform = text->GetTransform();
    // The punch is relative to the current scale: scale 2 with punchFactor 0.3 gives a swing of
    // 0.6.
    rf::Tweens::PunchScale(transform, transform.LocalScale() * punchFactor, punchDuration, vibrato,
                           1.0f)
        .WhenDone([ref = rf::Ref<rf::UiText>(*text), riseOffset, riseDuration] {
            rf::UiText* shown = ref.Get();
            if (shown == nullptr) return;
            rf::UiTweens::Fade(*shown, 0.0f, riseDuration);
            // The outline is optional and has a fade of its own, run for the same time so that it
            // goes together with the text.
            if (rf::Outline* outline = shown->GetComponent<rf::Outline>())
                rf::UiTweens::Fade(*outline, 0.0f, riseDuration);
            rf::Transform& t = shown->GetTransform();
            rf::Tweens::MoveLocalY(t, t.LocalPosition().y + riseOffset, riseDuration)
                .WhenDone(DestroyWhenDone(*shown));
        });
    return text;
}

// Slides a copy of the tip in from x 100 to -8, holds it and slides it out again. Each slide takes
// 1 / speed seconds while the stay is fixed, so speed 2 gives 0.5 + 0.6 + 0.5 = 1.6 seconds.
rf::UiText* EffectManager::PlayLeftStepsTipsTextAnim(const std::string& message, float speed) {
    if (!CanAnimate(leftStepsTipsText.Get(), speed, "PlayLeftStepsTipsTextAnim")) return nullptr;
    rf::UiText& tip = *CloneText(*leftStepsTipsText);
    tip.GetGameObject().SetActive(true);
    tip.SetText(message);
    rf::RectTransform& rect = *tip.GetComponent<rf::RectTransform>();
    const float slide = 1.0f / speed;
    // A move of zero duration puts the copy off screen, and the slide in starts from its callback,
    // so it does not begin from the template's own x.
    rf::UiTweens::AnchoredX(rect, kTipHiddenX, 0.0f)
        .WhenDone([ref = rf::Ref<rf::UiText>(tip), slide] {
            rf::UiText* shown = ref.Get();
            if (shown == nullptr) return;
            rf::RectTransform& r = *shown->GetComponent<rf::RectTransform>();
            rf::UiTweens::AnchoredX(r, kTipShownX, slide).WhenDone([ref, slide] {
                // The reference is resolved again because the element may have gone during the
                // slide in.
                rf::UiText* still = ref.Get();
                if (still == nullptr) return;
                rf::UiTweens::AnchoredX(*still->GetComponent<rf::RectTransform>(), kTipHiddenX,
                                        slide)
                    .WithDelay(kTipStaySeconds)
                    .WhenDone(DestroyWhenDone(*still));
            });
        });
    return &tip;
}

}  // namespace ringfall
