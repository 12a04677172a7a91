#include "engine/ui/Canvas.h"

#include "engine/core/GameObject.h"
#include "engine/scene/FieldTraits.h"
#include "engine/ui/RectMath.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

RF_ENUM_NAMES(rf::CanvasScaleMode, {"ConstantPixelSize", 0}, {"ScaleWithScreenSize", 1});

namespace rf {

RF_COMPONENT(Canvas) {
    t.Field("sortOrder", &Canvas::sortOrder);
    t.Field("overrideSorting", &Canvas::overrideSorting);
}

RF_COMPONENT(CanvasScaler) {
    t.Field("scaleMode", &CanvasScaler::scaleMode);
    t.Field("referenceResolution", &CanvasScaler::referenceResolution);
    t.Field("match", &CanvasScaler::match);
    t.Field("constantScale", &CanvasScaler::constantScale);
}

void Canvas::Awake() {
    rect_ = GetComponent<RectTransform>();
    if (!rect_) rect_ = &GetGameObject().AddComponent<RectTransform>();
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
    if (rect_) rect_->SetRootSize(nullptr);
}

bool Canvas::IsRoot() const {
    for (GameObject* o = GetGameObject().Parent(); o; o = o->Parent()) {
        if (o->GetComponent<Canvas>()) return false;
    }
    return true;
}

int Canvas::EffectiveSortOrder() const {
    const Canvas* c = this;
    while (!c->IsRoot() && !c->overrideSorting) {
        const Canvas* up = nullptr;
        for (GameObject* o = c->GetGameObject().Parent(); o && !up; o = o->Parent())
            up = o->GetComponent<Canvas>();
        if (!up) break;
        c = up;
    }
    return c->sortOrder;
}

void Canvas::FitScreen(glm::vec2 screenSize) {
    if (!rect_) return;
    const CanvasScaler* scaler = GetComponent<CanvasScaler>();
    scale_ = scaler ? scaler->ScaleFor(screenSize) : 1.0f;
    if (!(scale_ > 0.0f)) scale_ = 1.0f;
    size_ = screenSize / scale_;
    rect_->pivot = {0.5f, 0.5f};
    rect_->SetRootSize(&size_);
    Transform& t = GetTransform();
    t.SetPosition({screenSize.x * 0.5f, screenSize.y * 0.5f, 0.0f});
    t.SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    t.SetLocalScale({scale_, scale_, 1.0f});
}

float CanvasScaler::ScaleFor(glm::vec2 screenSize) const {
    if (scaleMode == CanvasScaleMode::ConstantPixelSize)
        return constantScale > 0 ? constantScale : 1.0f;
    return CanvasScale(screenSize, referenceResolution, match);
}

}  // namespace rf
