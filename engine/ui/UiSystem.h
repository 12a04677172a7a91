#pragma once
// The engine's interface service: canvases, layout, ray casts, pointer dispatch and drawing.

#include <glm/vec2.hpp>

#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/UiDrawList.h"
#include "engine/ui/EventSystem.h"

namespace rf {

class Canvas;
class Graphic;
class ParticleSystem;

/// Keeps the canvases; each frame lays them out and dispatches pointers (after input), and at
/// render time fills the draw list and hands it to the renderer, after the 3D view is drawn.
/// Particle systems under a canvas draw in the draw list, in the canvas's order, as screen quads
/// of their particles; after the frame's simulation they are marked so the 3D pass skips them.
class UiSystem final : public EngineSystem {
public:
    /// After the renderer's hooks (it draws the 3D view first), long after input's frame begin.
    static constexpr int kOrder = 150;

    UiSystem();
    ~UiSystem() override;
    int Order() const override { return kOrder; }
    void OnStartup(Engine& engine) override;
    void OnFrameBegin() override;
    void OnLateUpdate() override;
    void OnRender() override;
    void OnShutdown() override;

    /// The running engine's interface service, or nullptr.
    static UiSystem* Find();

    /// The screen size in pixels.
    glm::vec2 ScreenSize() const;
    /// Lays out every canvas: fits root canvases to the screen and moves elements with their
    /// anchors. Runs each frame; call it after changing sizes to see the result at once.
    void Layout();
    /// Builds this frame's draw list (Layout first).
    void BuildDrawList();
    /// The draw list of the last build (the render pass draws this one, not a copy).
    const UiDrawList& DrawList() const { return drawList_; }
    /// Every element under a screen point, topmost first.
    std::vector<UiRaycastHit> RaycastAll(glm::vec2 screenPoint);
    /// Sends this frame's pointer events (when an event system is enabled).
    void DispatchPointers();

    void AddCanvas(Canvas& canvas);               ///< called by canvases when enabled
    void RemoveCanvas(Canvas& canvas);            ///< called by canvases when disabled
    void AddEventSystem(EventSystem& events);     ///< called by event systems when enabled
    void RemoveEventSystem(EventSystem& events);  ///< called by event systems when disabled
    /// The first enabled event system, or nullptr.
    EventSystem* CurrentEventSystem() const;

private:
    // A graphic, or a particle system drawn in its place among the graphics.
    struct Item {
        Graphic* graphic;
        UiClipRect clip;
        ParticleSystem* particles = nullptr;
    };
    struct Group {
        int sortOrder = 0;
        std::vector<Item> items;
    };
    struct Pointer {
        Ref<Component> press;
        Ref<Component> drag;
        Ref<Component> hover;
        bool dragging = false;
        glm::vec2 pressPosition{0.0f};
        glm::vec2 lastPosition{0.0f};
        bool down = false;
    };

    // What a component class is to the walks, found once per class (casts are slow).
    struct Kinds {
        bool graphic = false;
        bool canvas = false;
        bool mask = false;
        bool handler = false;
        bool particles = false;
    };
    const Kinds& KindsOf(Component& c);
    Component* FindHandler(GameObject* object, unsigned role);
    void Collect();
    void Walk(GameObject& object, size_t group, UiClipRect clip, bool root, float scale);
    void MarkInterfaceParticles();
    void DrawParticles(const ParticleSystem& system, const UiClipRect& clip);
    void HandlePointer(int64_t id, glm::vec2 position, bool pressed, bool held, bool released,
                       bool canceled, EventSystem& events);
    void Hover(Pointer& p, int64_t id, glm::vec2 position);

    Engine* engine_ = nullptr;
    std::vector<Ref<Canvas>> canvases_;
    std::vector<Ref<EventSystem>> eventSystems_;
    std::vector<Group> groups_;
    UiDrawList drawList_;
    std::vector<Ref<ParticleSystem>> interfaceParticles_;  // marked as drawn here
    std::vector<uint32_t> particleIndices_;
    std::map<int64_t, Pointer> pointers_;
    std::unordered_map<const ComponentClass*, Kinds> kinds_;
};

}  // namespace rf
