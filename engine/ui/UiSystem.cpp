/*
 * Turns the registered canvases into a draw list and into answers about what lies under a pointer.
 * Both rest on Collect, which walks the active root canvases and leaves groups of clipped items in
 * back-to-front order; drawing reads them forwards, ray casts backwards. A frame begins with
 * layout and pointer events, collects again in the late update to mark particle systems, and
 * builds the draw list at render time. Each ray cast rebuilds groups_, so items in it must not be
 * held across one.
 */
#include "engine/ui/UiSystem.h"

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>
#include <span>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/InputState.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiLookup.h"

namespace rf {

RF_ENGINE_SYSTEM(UiSystem);

namespace {

// The cast goes across from Component to the handler interface. A target that has gone, or that
// handles no pointers, drops the call quietly, so callers need no check of their own.
template <class F>
void Send(const Ref<Component>& target, F&& call) {
    Component* c = target.Get();
    auto* h = c ? dynamic_cast<PointerHandler*>(c) : nullptr;
    if (!h) return;
    RunGuarded("pointer handler", [&] { call(*h); });
}

// Parents sync before their children, because a child's anchors are placed within its parent's
// rectangle. An inactive object ends the descent for its whole subtree.
void SyncTree(GameObject& o) {
    if (!o.ActiveInHierarchy()) return;
    if (auto* r = FindExact<RectTransform>(o)) r->SyncLayout();
    for (const auto& child : o.Children()) SyncTree(*child);
}

}  // namespace

UiSystem::UiSystem() = default;
UiSystem::~UiSystem() = default;

UiSystem* UiSystem::Find() {
    Engine* engine = Engine::TryGet();
    return engine ? engine->GetSystem<UiSystem>() : nullptr;
}

void UiSystem::OnStartup(Engine& engine) {
    engine_ = &engine;
}

void UiSystem::OnShutdown() {
    canvases_.clear();
    eventSystems_.clear();
    pointers_.clear();
    drawList_.Clear();
    interfaceParticles_.clear();
}

glm::vec2 UiSystem::ScreenSize() const {
    if (!engine_) return {720.0f, 1280.0f};
    return {static_cast<float>(engine_->ScreenWidth()),
            static_cast<float>(engine_->ScreenHeight())};
}

void UiSystem::AddCanvas(Canvas& canvas) {
    Ref<Canvas> ref(canvas);
    if (std::find(canvases_.begin(), canvases_.end(), ref) == canvases_.end())
        canvases_.push_back(ref);
}

void UiSystem::RemoveCanvas(Canvas& canvas) {
    std::erase_if(canvases_, [&](const Ref<Canvas>& c) { return !c || c.Get() == &canvas; });
}

void UiSystem::AddEventSystem(EventSystem& events) {
    Ref<EventSystem> ref(events);
    if (std::find(eventSystems_.begin(), eventSystems_.end(), ref) == eventSystems_.end())
        eventSystems_.push_back(ref);
}

void UiSystem::RemoveEventSystem(EventSystem& events) {
    std::erase_if(eventSystems_,
                  [&](const Ref<EventSystem>& e) { return !e || e.Get() == &events; });
}

EventSystem* UiSystem::CurrentEventSystem() const {
    for (const auto& e : eventSystems_) {
        if (EventSystem* p = e.Get(); p && p->IsActiveAndEnabled()) return p;
    }
    return nullptr;
}

void UiSystem::Layout() {
    const glm::vec2 screen = ScreenSize();
    for (const auto& ref : canvases_) {
        Canvas* c = ref.Get();
        // Nested canvases are skipped here because the walk down from their root reaches them. The
        // root is fitted first, so its children sync against the new size.
        if (!c || !c->IsActiveAndEnabled() || !c->IsRoot()) continue;
        c->FitScreen(screen);
        SyncTree(c->GetGameObject());
    }
}

const UiSystem::Kinds& UiSystem::KindsOf(Component& c) {
    // The key is the class, so the casts run for its first instance only. Map elements keep their
    // address when the table grows, so callers may hold the returned reference while other classes
    // are added.
    auto [it, fresh] = kinds_.try_emplace(&c.Class());
    if (fresh) {
        it->second = {dynamic_cast<Graphic*>(&c) != nullptr, dynamic_cast<Canvas*>(&c) != nullptr,
                      dynamic_cast<RectMask*>(&c) != nullptr,
                      dynamic_cast<PointerHandler*>(&c) != nullptr,
                      dynamic_cast<ParticleSystem*>(&c) != nullptr};
    }
    return it->second;
}

Component* UiSystem::FindHandler(GameObject* object, unsigned role) {
    // Climbs from the hit object to the root and returns the nearest enabled handler whose role
    // bits match, so a press on a label inside a button can reach the button. A null object gives
    // null.
    for (GameObject* o = object; o; o = o->Parent()) {
        for (const auto& c : o->Components()) {
            if (!KindsOf(*c).handler) continue;
            auto* h = dynamic_cast<PointerHandler*>(c.get());
            if (h && (h->PointerRoles() & role) && c->IsActiveAndEnabled()) return c.get();
        }
    }
    return nullptr;
}

// Visits a parent before its children and siblings in order, so later elements land on top. The
// group and clip are passed by value: a change made here reaches this object's subtree but not its
// siblings.
void UiSystem::Walk(GameObject& object, size_t group, UiClipRect clip, bool root, float scale) {
    if (!object.ActiveInHierarchy()) return;
    bool graphics = false;
    for (const auto& c : object.Components()) {
        Component* comp = c.get();
        const Kinds& kinds = KindsOf(*comp);
        graphics = graphics || kinds.graphic || kinds.particles;
        if (!root && kinds.canvas) {
            auto* canvas = static_cast<Canvas*>(comp);
            if (canvas->Enabled() && canvas->overrideSorting) {
                // A nested canvas with its own sorting opens a new group for its subtree but keeps
                // the clip and scale from above. Groups are named by index because this push may
                // move the vector's elements.
                groups_.push_back({canvas->sortOrder, {}});
                group = groups_.size() - 1;
            }
        }
        if (kinds.mask && comp->Enabled()) {
            if (auto* r = FindExact<RectTransform>(object)) {
                const Rect b = r->ScreenBounds();
                clip = UiClipRect::Intersect(clip, {b.x, b.y, b.width, b.height, true});
            }
        }
    }
    // Items are added in a second pass so that a canvas or mask anywhere among the components
    // already governs the object's own graphics.
    if (graphics) {
        for (const auto& c : object.Components()) {
            const Kinds& kinds = KindsOf(*c);
            if (!c->Enabled() || !(kinds.graphic || kinds.particles)) continue;
            if (kinds.particles) {
                groups_[group].items.push_back(
                    {nullptr, clip, static_cast<ParticleSystem*>(c.get())});
                continue;
            }
            auto* g = static_cast<Graphic*>(c.get());
            g->SetCanvasScale(scale);
            groups_[group].items.push_back({g, clip});
        }
    }
    for (const auto& child : object.Children()) Walk(*child, group, clip, false, scale);
}

void UiSystem::Collect() {
    groups_.clear();
    std::erase_if(canvases_, [](const Ref<Canvas>& c) { return !c; });
    for (const auto& ref : canvases_) {
        Canvas* c = ref.Get();
        if (!c->IsActiveAndEnabled() || !c->IsRoot()) continue;
        groups_.push_back({c->sortOrder, {}});
        Walk(c->GetGameObject(), groups_.size() - 1, UiClipRect{}, true, c->ScaleFactor());
    }
    // Stability keeps walk order among equal sort orders: groups collected as 0, 5, 0 become first
    // 0, second 0, then 5. Sorting waits until the walks are done, since they address groups by
    // index.
    std::stable_sort(groups_.begin(), groups_.end(),
                     [](const Group& a, const Group& b) { return a.sortOrder < b.sortOrder; });
}

void UiSystem::MarkInterfaceParticles() {
    // The previous marks are undone before new ones are set, so a particle system that has left
    // the canvases returns to the 3D pass.
    for (const auto& ref : interfaceParticles_)
        if (ParticleSystem* p = ref.Get()) p->SetDrawnByInterface(false);
    interfaceParticles_.clear();
    for (const Group& g : groups_) {
        for (const Item& item : g.items) {
            if (!item.particles) continue;
            item.particles->SetDrawnByInterface(true);
            interfaceParticles_.emplace_back(item.particles);
        }
    }
}

void UiSystem::DrawParticles(const ParticleSystem& system, const UiClipRect& clip) {
    const auto& particles = system.Particles();
    if (particles.empty()) return;
    // Under a canvas the world is the screen in pixels; sizes follow the emitter's own scale.
    const glm::mat4 toScreen = system.SimulationToWorld();
    // The scale is the length of the transform's x axis. With size 10 and scale 2, half is 10, so
    // an unrotated particle's corners lie 10 pixels from its centre on each axis.
    const float scale = glm::length(glm::vec3(system.GetTransform().LocalToWorldMatrix()[0]));
    static constexpr glm::vec2 kCorners[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    uint32_t base = 0;
    const std::span<UiVertex> vertices = drawList_.AppendVertices(particles.size() * 4, base);
    particleIndices_.clear();
    for (size_t i = 0; i < particles.size(); ++i) {
        const Particle& p = particles[i];
        const glm::vec2 c = glm::vec2(toScreen * glm::vec4(p.position, 1.0f));
        const float half = system.CurrentSize(p) * scale * 0.5f;
        const glm::vec4 color = system.CurrentColor(p);
        const float angle = glm::radians(p.rotation);
        const float cs = std::cos(angle) * half;
        const float sn = std::sin(angle) * half;
        for (size_t k = 0; k < 4; ++k) {
            const glm::vec2 corner = kCorners[k];
            const glm::vec2 offset{corner.x * cs - corner.y * sn, corner.x * sn + corner.y * cs};
            vertices[i * 4 + k] = {c + offset, (corner + 1.0f) * 0.5f, color};
        }
        // Indices count from the first vertex appended here, with base passed separately: particle
        // 2 starts at 8 and gives triangles 8, 9, 10 and 8, 10, 11.
        const auto first = static_cast<uint32_t>(i * 4);
        for (uint32_t j : {0u, 1u, 2u, 0u, 2u, 3u}) particleIndices_.push_back(first + j);
    }
    drawList_.AddIndices(base, particleIndices_, system.ParticleImage(), clip);
}

void UiSystem::BuildDrawList() {
    Layout();
    Collect();
    MarkInterfaceParticles();
    drawList_.Clear();
    for (const Group& g : groups_) {
        for (const Item& item : g.items) {
            if (item.particles) {
                DrawParticles(*item.particles, item.clip);
            } else {
                item.graphic->Draw(drawList_, item.clip);
            }
        }
    }
}

// Collects afresh, so it sees objects changed by earlier handlers, but doesn't lay out. Both loops
// run backwards to put the last drawn first; particle systems have no graphic and are never hit.
std::vector<UiRaycastHit> UiSystem::RaycastAll(glm::vec2 p) {
    Collect();
    std::vector<UiRaycastHit> hits;
    for (auto g = groups_.rbegin(); g != groups_.rend(); ++g) {
        for (size_t i = g->items.size(); i-- > 0;) {
            const Item& item = g->items[i];
            Graphic* graphic = item.graphic;
            if (!graphic || !graphic->raycastTarget || !item.clip.Contains(p)) continue;
            if (!graphic->Rect().ContainsScreenPoint(p)) continue;
            hits.push_back({Ref<Graphic>(graphic), g->sortOrder, static_cast<int>(i)});
        }
    }
    return hits;
}

void UiSystem::OnFrameBegin() {
    Layout();
    DispatchPointers();
}

void UiSystem::OnLateUpdate() {
    // The renderer's 3D pass comes next: tell it which particle systems are the interface's.
    Collect();
    MarkInterfaceParticles();
}

void UiSystem::OnRender() {
    BuildDrawList();
    // Without a render system the list stays for whoever reads DrawList (tests, benchmarks).
    if (RenderSystem* render = RenderSystem::Current(); render && !drawList_.Empty())
        render->DrawInterface(drawList_);
}

void UiSystem::DispatchPointers() {
    EventSystem* events = CurrentEventSystem();
    const InputState* input = Input::State();
    if (!events || !input) {
        pointers_.clear();
        return;
    }
    if (input->TouchCount() > 0) {
        // Id -1 is the mouse; touches use their finger ids. While a touch exists the mouse state
        // is dropped and hover isn't tracked.
        pointers_.erase(-1);
        for (int i = 0; i < input->TouchCount(); ++i) {
            const Touch& t = input->GetTouch(i);
            HandlePointer(t.fingerId, t.position, t.phase == TouchPhase::Began,
                          t.phase == TouchPhase::Moved || t.phase == TouchPhase::Stationary,
                          t.phase == TouchPhase::Ended, t.phase == TouchPhase::Canceled, *events);
        }
        return;
    }
    const glm::vec2 mouse = input->MousePosition();
    Pointer& p = pointers_[-1];
    Hover(p, -1, mouse);
    HandlePointer(-1, mouse, input->GetMouseButtonDown(MouseButton::Left),
                  input->GetMouseButton(MouseButton::Left),
                  input->GetMouseButtonUp(MouseButton::Left), false, *events);
    if (input->ScrollDelta() != 0.0f) {
        const auto hits = RaycastAll(mouse);
        if (!hits.empty()) {
            if (Component* h = FindHandler(&hits.front().graphic->GetGameObject(), PointerScroll)) {
                PointerEvent ev{-1, mouse, {0, 0}, mouse, input->ScrollDelta()};
                Send(Ref<Component>(h), [&](PointerHandler& x) { x.OnScroll(ev); });
            }
        }
    }
}

void UiSystem::Hover(Pointer& p, int64_t id, glm::vec2 position) {
    const auto hits = RaycastAll(position);
    Component* now =
        hits.empty() ? nullptr : FindHandler(&hits.front().graphic->GetGameObject(), PointerPress);
    // Handlers are compared, not graphics, so moving between two children of one button sends
    // neither exit nor enter.
    if (now == p.hover.Get()) return;
    const PointerEvent ev{id, position, {0, 0}, position, 0.0f};
    Send(p.hover, [&](PointerHandler& h) { h.OnPointerExit(ev); });
    p.hover = Ref<Component>(now);
    Send(p.hover, [&](PointerHandler& h) { h.OnPointerEnter(ev); });
}

void UiSystem::HandlePointer(int64_t id, glm::vec2 position, bool pressed, bool held, bool released,
                             bool canceled, EventSystem& events) {
    Pointer& p = pointers_[id];
    PointerEvent ev{id, position, position - p.lastPosition, p.pressPosition, 0.0f};
    if (pressed) {
        const auto hits = RaycastAll(position);
        GameObject* top = hits.empty() ? nullptr : &hits.front().graphic->GetGameObject();
        // Press and drag targets are looked up separately: a button inside a scrolling list can
        // take the press while the list takes the drag.
        p.press = Ref<Component>(FindHandler(top, PointerPress));
        p.drag = Ref<Component>(FindHandler(top, PointerDrag));
        p.dragging = false;
        p.down = true;
        p.pressPosition = position;
        ev.pressPosition = position;
        // A new touch has no earlier position, so the difference from lastPosition would be a
        // false jump.
        ev.delta = glm::vec2(0.0f);
        events.SetSelected(p.press ? &p.press->GetGameObject() : nullptr);
        Send(p.press, [&](PointerHandler& h) { h.OnPointerDown(ev); });
    } else if (p.down && (held || released) && ev.delta != glm::vec2(0.0f)) {
        // With a threshold of 10, a press at (100, 100) starts dragging at (106, 108), exactly 10
        // away. The release frame counts too, so the last movement is delivered before the end.
        if (!p.dragging && p.drag &&
            glm::distance(position, p.pressPosition) >= events.dragThreshold) {
            p.dragging = true;
            Send(p.drag, [&](PointerHandler& h) { h.OnBeginDrag(ev); });
        }
        if (p.dragging) Send(p.drag, [&](PointerHandler& h) { h.OnDrag(ev); });
    }
    if (p.down && (released || canceled)) {
        Send(p.press, [&](PointerHandler& h) { h.OnPointerUp(ev); });
        if (p.dragging) Send(p.drag, [&](PointerHandler& h) { h.OnEndDrag(ev); });
        // A cancelled pointer gets its up and end-drag but no click. A drag taken by another
        // handler also rules out the click, and the release must still be over the handler that
        // was pressed.
        if (released && p.press && (!p.dragging || p.drag == p.press)) {
            const auto hits = RaycastAll(position);
            GameObject* top = hits.empty() ? nullptr : &hits.front().graphic->GetGameObject();
            if (FindHandler(top, PointerPress) == p.press.Get())
                Send(p.press, [&](PointerHandler& h) { h.OnPointerClick(ev); });
        }
        p.press.Reset();
        p.drag.Reset();
        p.dragging = false;
        p.down = false;
        // The erase leaves p dangling, so the return must come before the write to lastPosition.
        // The mouse entry stays, as it holds the hover target.
        if (id != -1) {
            pointers_.erase(id);
            return;
        }
    }
    p.lastPosition = position;
}

}  // namespace rf
