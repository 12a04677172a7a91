/*
 * Sizes screen-space canvases and works out their drawing order. Awake makes sure of a
 * RectTransform and fits a root at once; enabling registers the canvas with the interface system,
 * and disabling or destroying removes it. FitScreen asks the CanvasScaler on the same object, if
 * there is one, for the scale, then sets the root's size and pose. Without an interface system the
 * canvas is neither fitted in Awake nor registered.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/GameObject.h"
#include "engine/core/scene/FieldTraits.h"
#include "engine/ui/RectMath.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiLookup.h"
#include "engine/ui/UiSystem.h"

RF_ENUM_NAMES(rf::CanvasScaleMode, {"ConstantPixelSize", 0}, {"ScaleWithScreenSize", 1});
RF_ENUM_NAMES(rf::ScreenMatchMode, {"MatchWidthOrHeight", 0}, {"Expand", 1});

namespace rf {

RF_COMPONENT(Canvas) {
    t.Field("sortOrder", &Canvas::sortOrder);
    t.Field("overrideSorting", &Canvas::overrideSorting);
}

RF_COMPONENT(CanvasScaler) {
    t.Field("scaleMode", &CanvasScaler::scaleMode);
    t.Field("screenMatchMode", &CanvasScaler::screenMatchMode);
    t.Field("referenceResolution", &CanvasScaler::referenceResolution);
    t.Field("match", &CanvasScaler::match);
    t.Field("constantScale", &CanvasScaler::constantScale);
}

void Canvas::Awake() {
    RectTransform* r = FindExact<RectTransform>(GetGameObject());
    if (!r) r = &GetGameObject().AddComponent<RectTransform>();
    rect_ = Ref<RectTransform>(r);
    if (IsRoot()) {
        if (UiSystem* ui = UiSystem::Find()) FitScreen(ui->ScreenSize());
    }
}

void Canvas::OnEnable() {
    if (UiSystem* ui = UiSystem::Find()) ui->AddCanvas(*this);
}

void Canvas::OnDisable() {
    if (UiSystem* ui = UiSystem::Find()) ui->RemoveCanvas(*this);
}

void Canvas::OnDestroy() {
    if (UiSystem* ui = UiSystem::Find()) ui->RemoveCanvas(*this);
    // The RectTransform was given the address of size_, which dies with this canvas, so it must
    // let go of it here.
    if (RectTransform* r = rect_.Get()) r->SetRootSize(nullptr);
}

bool Canvas::IsRoot() const {
    for (GameObject* o = GetGameObject().Parent(); o; o = o->Parent()) {
        if (FindExact<Canvas>(*o)) return false;
    }
    return true;
}

int Canvas::EffectiveSortOrder() const {
    const Canvas* c = this;
    // Climbs to the nearest canvas that overrides, or to the root. A plain canvas inside an
    // override of order 5, under a root of order 0, draws with 5.
    while (!c->IsRoot() && !c->overrideSorting) {
        const Canvas* up = nullptr;
        for (GameObject* o = c->GetGameObject().Parent(); o && !up; o = o->Parent())
            up = FindExact<Canvas>(*o);
        if (!up) break;
        c = up;
    }
    return c->sortOrder;
}

void Canvas::FitScreen(glm::vec2 screenSize) {
    RectTransform* rect = rect_.Get();
    if (!rect) return;
    const CanvasScaler* scaler = FindExact<CanvasScaler>(GetGameObject());
    scale_ = scaler ? scaler->ScaleFor(screenSize) : 1.0f;
    // Written as a negation so that NaN falls back to 1 too; the division below needs a positive
    // scale.
    if (!(scale_ > 0.0f)) scale_ = 1.0f;
    // A scale of 0.5 on a 540 x 960 screen gives a canvas of 1080 x 1920 units.
    size_ = screenSize / scale_;
    rect->pivot = {0.5f, 0.5f};
    rect->SetRootSize(&size_);
    // Setting an unchanged pose would still mark every world matrix below stale.
    Transform& t = GetTransform();
    const glm::vec3 centre{screenSize.x * 0.5f, screenSize.y * 0.5f, 0.0f};
    if (t.Position() != centre) t.SetPosition(centre);
    if (t.Rotation() != glm::quat(1.0f, 0.0f, 0.0f, 0.0f))
        t.SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    if (t.LocalScale() != glm::vec3(scale_, scale_, 1.0f)) t.SetLocalScale({scale_, scale_, 1.0f});
}

float CanvasScaler::ScaleFor(glm::vec2 screenSize) const {
    if (scaleMode == CanvasScaleMode::ConstantPixelSize)
        return constantScale > 0 ? constantScale : 1.0f;
    if (screenMatchMode == ScreenMatchMode::Expand)
        return CanvasScaleToFit(screenSize, referenceResolution);
    return CanvasScale(screenSize, referenceResolution, match);
}

}  // namespace rf
