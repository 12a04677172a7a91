/*
 * Builds each tween from a getter, a setter and a liveness check, all three capturing a Ref to the
 * element instead of the reference passed in. The element may be destroyed while its tween runs:
 * the getter then yields zero, the setter does nothing and the check returns false.
 */
#include "engine/ui/UiTweens.h"

#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiText.h"

namespace rf {

TweenHandle UiTweens::AnchoredX(RectTransform& rect, float x, float duration) {
    Ref<RectTransform> ref(rect);
    return Tweens::Value(
        &rect.GetTransform(), [ref] { return ref ? ref->AnchoredPosition().x : 0.0f; },
        [ref](const float& v) {
            // Takes y afresh on every step, so a change made to y elsewhere during the tween is
            // kept.
            if (RectTransform* r = ref.Get()) r->SetAnchoredPosition({v, r->AnchoredPosition().y});
        },
        x, duration, [ref] { return static_cast<bool>(ref); });
}

TweenHandle UiTweens::Anchored(RectTransform& rect, glm::vec2 position, float duration) {
    Ref<RectTransform> ref(rect);
    return Tweens::Manager().To(
        &rect.GetTransform(),
        TweenAccess<glm::vec2>{[ref] { return ref ? ref->AnchoredPosition() : glm::vec2(0.0f); },
                               [ref](const glm::vec2& v) {
                                   if (RectTransform* r = ref.Get()) r->SetAnchoredPosition(v);
                               },
                               [ref] { return static_cast<bool>(ref); }},
        position, duration);
}

TweenHandle UiTweens::Fade(Graphic& graphic, float alpha, float duration) {
    Ref<Graphic> ref(graphic);
    return Tweens::Value(
        &graphic, [ref] { return ref ? ref->color.a : 0.0f; },
        [ref](const float& a) {
            // Writes alpha alone; red, green and blue can be changed by other code while the fade
            // runs.
            if (Graphic* g = ref.Get()) g->color.a = a;
        },
        alpha, duration, [ref] { return static_cast<bool>(ref); });
}

TweenHandle UiTweens::Tint(Graphic& graphic, const Color& color, float duration) {
    Ref<Graphic> ref(graphic);
    return Tweens::Color(
        &graphic, [ref] { return ref ? ref->color.ToVec4() : glm::vec4(0.0f); },
        [ref](const glm::vec4& c) {
            // Writes all four channels, alpha included. A Fade on the same graphic at the same
            // time sets the same alpha, and the later write in a frame wins.
            if (Graphic* g = ref.Get()) g->color = rf::Color(c);
        },
        color.ToVec4(), duration, [ref] { return static_cast<bool>(ref); });
}

TweenHandle UiTweens::Fade(Outline& outline, float alpha, float duration) {
    Ref<Outline> ref(outline);
    return Tweens::Value(
        &outline, [ref] { return ref ? ref->effectColor.a : 0.0f; },
        [ref](const float& a) {
            // The stroke width and the other colour channels stay as they are.
            if (Outline* o = ref.Get()) o->effectColor.a = a;
        },
        alpha, duration, [ref] { return static_cast<bool>(ref); });
}

}  // namespace rf
