#pragma once
// Graphics: interface elements that draw (images, texts), and the hook that edits their meshes.

#include <glm/mat4x4.hpp>

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Image.h"
#include "engine/render/UiDrawList.h"
#include "engine/ui/Color.h"
#include "engine/ui/UiMesh.h"

namespace rf {

class RectTransform;

/// A component that rewrites the mesh of the graphic on its object each time the graphic
/// rebuilds it (after the graphic made its vertices, before they are drawn). Enabling or
/// disabling it rebuilds the graphic.
class UiMeshModifier : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;
    /// Rewrites the vertices (and may add or drop triangles).
    virtual void ModifyMesh(UiMesh& mesh) = 0;
    /// Asks the graphic on this object to rebuild its mesh.
    void SetGraphicDirty();
};

/// Base of interface elements that draw. Its fields may be written directly: the graphic notices
/// changes when it is next drawn or hit-tested and rebuilds its mesh then.
class Graphic : public Component {
public:
    Color color = Color::White();  ///< the graphic's colour and alpha
    bool raycastTarget = true;     ///< ray casts and pointers hit it

    void Awake() override;
    void OnEnable() override;

    /// The element's rectangle.
    RectTransform& Rect() const;
    /// Sets the colour's alpha alone.
    void SetAlpha(float alpha) { color.a = alpha; }
    /// A multiplier set by controls (a button's tint); not saved.
    void SetTint(const Color& tint) { tint_ = tint; }
    const Color& Tint() const { return tint_; }
    /// Rebuilds the mesh at the next draw even when no field changed.
    void SetVerticesDirty() { dirty_ = true; }

    /// The mesh in local coordinates, rebuilt when something changed; modifiers have run on it.
    const UiMesh& Mesh();
    /// Adds the mesh in screen pixels to a draw list.
    void Draw(UiDrawList& list, const UiClipRect& clip);
    /// Number of times the mesh was rebuilt (for tests and benchmarks).
    int MeshBuilds() const { return meshBuilds_; }
    /// Screen pixels per canvas unit where the graphic draws (set by the interface's walks).
    void SetCanvasScale(float scale) { canvasScale_ = scale; }
    float CanvasScale() const { return canvasScale_; }

protected:
    /// One image's share of the mesh's indices.
    struct Part {
        uint32_t firstIndex = 0;
        uint32_t indexCount = 0;
        std::shared_ptr<const Image> image;
    };
    /// Makes the vertices for the local rectangle; vertex colour is the colour times the tint.
    virtual void BuildMesh(UiMesh& mesh, std::vector<Part>& parts, const rf::Rect& rect,
                           Color32 vertexColor) = 0;
    /// True when something besides colour and rectangle changed since the last build; a class
    /// that keeps its own state compares it here.
    virtual bool ContentChanged() { return false; }

private:
    bool NeedsRebuild();

    mutable Ref<RectTransform> rect_;
    Color tint_ = Color::White();
    UiMesh mesh_;
    std::vector<Part> parts_;
    bool dirty_ = true;
    Color builtColor_;
    Color builtTint_;
    rf::Rect builtRect_;
    int meshBuilds_ = 0;
    float canvasScale_ = 1.0f;
};

/// Clips the graphics of its object and its children to its rectangle (drawing and hit tests).
class RectMask final : public Component {};

}  // namespace rf
