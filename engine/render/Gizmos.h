#pragma once
// The debug gizmo layer: marker shapes that components draw for level authoring.
//
// Components that implement GizmoSource are asked, once per frame while the layer is on, to draw
// their markers: OnDrawGizmos for every active object, OnDrawGizmosSelected again for the
// objects marked selected. They draw with Gizmos::SetColor, DrawSphere and DrawCube. The layer is
// off by default (the --gizmos flag turns it on); when on, the shapes are drawn over the 3D view
// of the main camera. Tests run the passes themselves and read the shapes with a GizmoRecorder.

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <memory>
#include <vector>

#include "engine/core/Engine.h"

namespace rf {

class GameObject;
class Material;

/// Implemented by components that draw authoring markers.
class GizmoSource {
public:
    virtual ~GizmoSource() = default;
    /// The general marker pass, for every active object.
    virtual void OnDrawGizmos() {}
    /// The pass for selected objects, after the general pass.
    virtual void OnDrawGizmosSelected() {}
};

/// The kind of a drawn marker.
enum class GizmoShape { Sphere, Box };

/// One marker as drawn: a sphere by centre and radius or a world-aligned box by centre and size.
struct GizmoItem {
    GizmoShape shape = GizmoShape::Sphere;
    glm::vec3 center{0.f};
    float radius = 0.f;     ///< spheres
    glm::vec3 size{0.f};    ///< boxes (components may be negative; drawn by their magnitude)
    glm::vec4 color{1.f};   ///< the current colour when it was drawn
    bool selected = false;  ///< drawn in the pass for selected objects
};

/// The drawing calls of the layer and its switches.
class Gizmos {
public:
    /// True while the layer is on.
    static bool Enabled();
    /// Turns the layer on or off (the engine's --gizmos flag sets it at start).
    static void SetEnabled(bool on);
    /// Whether the game counts as running for the markers: true in the game; false emulates the
    /// authoring view of a stopped game (previews that ignore run-time offsets).
    static bool IsPlaying();
    static void SetPlaying(bool playing);

    /// The current colour of the following shapes.
    static const glm::vec4& Color();
    static void SetColor(const glm::vec4& color);
    /// Draws a sphere in the current colour.
    static void DrawSphere(const glm::vec3& center, float radius);
    /// Draws a box aligned with the world axes in the current colour.
    static void DrawCube(const glm::vec3& center, const glm::vec3& size);

    /// Marks an object selected (its sources also draw in the pass for selected objects).
    static void Select(GameObject& object);
    /// Clears one object's or every object's selection.
    static void Deselect(GameObject& object);
    static void ClearSelection();
    /// True when the object is marked selected.
    static bool IsSelected(const GameObject& object);

    /// Runs both passes over the loaded scenes now; the shapes go to the frame list and to
    /// every live recorder. Returns the number of shapes drawn.
    static int RunPasses();
    /// The shapes of the last RunPasses.
    static const std::vector<GizmoItem>& FrameItems();
};

/// Keeps every shape drawn while it lives (tests).
class GizmoRecorder {
public:
    GizmoRecorder();
    ~GizmoRecorder();
    GizmoRecorder(const GizmoRecorder&) = delete;
    GizmoRecorder& operator=(const GizmoRecorder&) = delete;

    /// The shapes drawn so far, in order.
    const std::vector<GizmoItem>& Items() const { return items_; }
    /// Forgets them.
    void Clear() { items_.clear(); }

    /// Appends a shape (the layer calls it for every shape drawn).
    void Add(const GizmoItem& item) { items_.push_back(item); }

private:
    std::vector<GizmoItem> items_;
};

/// Runs the passes every frame while the layer is on and draws the shapes after the 3D view.
class GizmoSystem final : public EngineSystem {
public:
    /// After the 3D view (the render system's order is 100), before the interface.
    static constexpr int kOrder = 120;

    GizmoSystem();
    ~GizmoSystem() override;
    int Order() const override { return kOrder; }
    void OnStartup(Engine& engine) override;
    void OnRender() override;
    void OnShutdown() override;

private:
    std::shared_ptr<Material> material_;
};

}  // namespace rf
