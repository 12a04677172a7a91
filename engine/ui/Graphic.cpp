#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/scene/FieldTraits.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFields.h"
#include "engine/ui/UiLookup.h"

namespace rf {

RF_COMPONENT(RectMask) {}

void UiMeshModifier::OnEnable() {
    SetGraphicDirty();
}
void UiMeshModifier::OnDisable() {
    SetGraphicDirty();
}

void UiMeshModifier::SetGraphicDirty() {
    if (Graphic* g = GetComponent<Graphic>()) g->SetVerticesDirty();
}

void Graphic::Awake() {
    Rect();
}

void Graphic::OnEnable() {
    dirty_ = true;
}

RectTransform& Graphic::Rect() const {
    if (RectTransform* r = rect_.Get()) return *r;
    // Every graphic lays out through a rectangle: find it, or give the object one.
    RectTransform* r = FindExact<RectTransform>(GetGameObject());
    if (!r) r = &GetGameObject().AddComponent<RectTransform>();
    rect_ = Ref<RectTransform>(r);
    return *r;
}

bool Graphic::NeedsRebuild() {
    // ContentChanged runs every time: it also refreshes what the class keeps (a text's pixels).
    const bool content = ContentChanged();
    return content || dirty_ || color != builtColor_ || tint_ != builtTint_ ||
           Rect().LocalRect() != builtRect_;
}

const UiMesh& Graphic::Mesh() {
    if (!NeedsRebuild()) return mesh_;
    dirty_ = false;
    builtColor_ = color;
    builtTint_ = tint_;
    builtRect_ = Rect().LocalRect();
    mesh_.Clear();
    parts_.clear();
    BuildMesh(mesh_, parts_, builtRect_, Color32(color * tint_));
    for (UiMeshModifier* m : GetGameObject().GetComponents<UiMeshModifier>()) m->ModifyMesh(mesh_);
    ++meshBuilds_;
    return mesh_;
}

void Graphic::Draw(UiDrawList& list, const UiClipRect& clip) {
    const UiMesh& mesh = Mesh();
    if (mesh.indices.empty()) return;
    const glm::mat4& toScreen = GetTransform().LocalToWorldMatrix();
    // The vertices go into the list once, in screen pixels; every part draws from them.
    uint32_t base = 0;
    std::span<UiVertex> out = list.AppendVertices(mesh.vertices.size(), base);
    for (size_t i = 0; i < mesh.vertices.size(); ++i) {
        const UiMeshVertex& v = mesh.vertices[i];
        const glm::vec4 p = toScreen * glm::vec4(v.position, 1.0f);
        out[i] = {{p.x, p.y}, v.uv, Color(v.color).ToVec4()};
    }
    // A modifier may have added triangles: the last part runs to the end of the indices.
    const auto total = static_cast<uint32_t>(mesh.indices.size());
    if (parts_.empty()) {
        list.AddIndices(base, mesh.indices, nullptr, clip);
        return;
    }
    for (size_t i = 0; i < parts_.size(); ++i) {
        const uint32_t first = std::min(parts_[i].firstIndex, total);
        const uint32_t end =
            i + 1 == parts_.size() ? total : std::min(first + parts_[i].indexCount, total);
        if (end <= first) continue;
        list.AddIndices(base, std::span<const uint32_t>(mesh.indices).subspan(first, end - first),
                        parts_[i].image, clip);
    }
}

}  // namespace rf
