/*
 * Collects marker shapes from components and draws them over the main camera's view. The static
 * calls of Gizmos and the recorders share one state object, which holds the switches, current
 * colour, selection and frame list. GizmoSystem::OnRender runs RunPasses, which calls the sources;
 * their draw calls go through Emit into the frame list and to each live recorder. OnRender then
 * turns that list into a RenderQueue and draws it as one extra view.
 */
#include "engine/render/Gizmos.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/scene/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/RenderSystem.h"

namespace rf {

namespace {

// One instance serves the whole process. The recorders are pointers it does not own; each one adds
// and removes itself.
struct GizmoState {
    bool enabled = false;
    bool playing = true;
    bool inSelectedPass = false;
    glm::vec4 color{1.f};
    std::vector<GizmoItem> frame;
    std::vector<GizmoRecorder*> recorders;
    std::unordered_set<std::uint64_t> selected;  // instance ids
};

// Built on first use, so a recorder with static storage can register before main. Because that
// recorder's constructor calls this, the state is also destroyed after it.
GizmoState& G() {
    static GizmoState state;
    return state;
}

// Stamps the current colour and pass onto the shape, so callers fill in only geometry. It does not
// look at Enabled: a shape drawn outside RunPasses is still recorded, and stays in the frame list
// until the next run clears it.
void Emit(GizmoItem item) {
    GizmoState& g = G();
    item.color = g.color;
    item.selected = g.inSelectedPass;
    g.frame.push_back(item);
    for (GizmoRecorder* r : g.recorders) r->Add(item);
}

// Walks depth first, parents before children. The Ref is kept beside the raw source pointer
// because only the Ref can be tested later for a component that has gone.
void CollectSources(GameObject& object, std::vector<std::pair<Ref<Component>, GizmoSource*>>& out) {
    // Returning here also leaves out the whole subtree below an inactive object.
    if (!object.ActiveInHierarchy()) return;
    for (const auto& c : object.Components())
        if (auto* source = dynamic_cast<GizmoSource*>(c.get()); source && c->Enabled())
            out.emplace_back(Ref<Component>(c.get()), source);
    for (const auto& child : object.Children()) CollectSources(*child, out);
}

}  // namespace

bool Gizmos::Enabled() {
    return G().enabled;
}

void Gizmos::SetEnabled(bool on) {
    G().enabled = on;
}

bool Gizmos::IsPlaying() {
    return G().playing;
}

void Gizmos::SetPlaying(bool playing) {
    G().playing = playing;
}

const glm::vec4& Gizmos::Color() {
    return G().color;
}

void Gizmos::SetColor(const glm::vec4& color) {
    G().color = color;
}

void Gizmos::DrawSphere(const glm::vec3& center, float radius) {
    GizmoItem item;
    item.shape = GizmoShape::Sphere;
    item.center = center;
    item.radius = radius;
    Emit(item);
}

void Gizmos::DrawCube(const glm::vec3& center, const glm::vec3& size) {
    GizmoItem item;
    item.shape = GizmoShape::Box;
    item.center = center;
    item.size = size;
    Emit(item);
}

void Gizmos::Select(GameObject& object) {
    // Only the id is stored, so the selection never holds a pointer to an object. Selecting twice
    // has the same effect as once.
    G().selected.insert(object.InstanceId());
}

void Gizmos::Deselect(GameObject& object) {
    G().selected.erase(object.InstanceId());
}

void Gizmos::ClearSelection() {
    G().selected.clear();
}

bool Gizmos::IsSelected(const GameObject& object) {
    return G().selected.count(object.InstanceId()) != 0;
}

// All sources are collected before the first callback, so a callback that changes the hierarchy
// does not disturb the walk. The colour carries over from one source to the next, so a source that
// needs a certain colour sets it first.
int Gizmos::RunPasses() {
    GizmoState& g = G();
    g.frame.clear();
    std::vector<std::pair<Ref<Component>, GizmoSource*>> sources;
    for (Scene* scene : SceneManager::LoadedScenes())
        for (const auto& root : scene->Roots()) CollectSources(*root, sources);
    // Named pointers, not the bindings: clang 14 (the fuzz build) cannot capture a binding.
    for (auto& [component, sourcePtr] : sources) {
        // A callback that ran earlier may have removed this component, so the Ref is tested before
        // the source pointer is used.
        if (!component) continue;
        GizmoSource* source = sourcePtr;
        g.inSelectedPass = false;
        RunGuarded("OnDrawGizmos", [&] { source->OnDrawGizmos(); });
    }
    // A second loop, not a second call in the first one, puts the selected shapes after all
    // general ones. A selected object drawing one sphere in each pass adds 2 to the count.
    for (auto& [component, sourcePtr] : sources) {
        if (!component || !IsSelected(component->GetGameObject())) continue;
        GizmoSource* source = sourcePtr;
        g.inSelectedPass = true;
        RunGuarded("OnDrawGizmosSelected", [&] { source->OnDrawGizmosSelected(); });
    }
    // Without this, shapes drawn later outside a run would be marked as selected.
    g.inSelectedPass = false;
    return int(g.frame.size());
}

const std::vector<GizmoItem>& Gizmos::FrameItems() {
    return G().frame;
}

GizmoRecorder::GizmoRecorder() {
    G().recorders.push_back(this);
}

GizmoRecorder::~GizmoRecorder() {
    auto& list = G().recorders;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

GizmoSystem::GizmoSystem() = default;
GizmoSystem::~GizmoSystem() = default;

void GizmoSystem::OnStartup(Engine& engine) {
    Gizmos::SetEnabled(engine.Config().gizmos);
    Gizmos::SetPlaying(true);
    Gizmos::ClearSelection();
    // Blended, unlit and two-sided: the markers stay readable over any colour.
    material_ = std::make_shared<Material>(ShaderKind::Sprite);
    material_->SetName("GizmoMarker");
}

// The passes run before the checks for a renderer and a camera, so recorders receive shapes even
// when nothing can be shown.
void GizmoSystem::OnRender() {
    if (!Gizmos::Enabled()) return;
    Gizmos::RunPasses();
    RenderSystem* render = RenderSystem::Current();
    Camera* camera = Camera::Main();
    if (!render || !camera || !camera->IsActiveAndEnabled() || Gizmos::FrameItems().empty()) return;
    static const std::shared_ptr<const Mesh> sphere = BuiltinMesh("sphere");
    static const std::shared_ptr<const Mesh> cube = BuiltinMesh("cube");
    RenderQueue queue;
    for (const GizmoItem& item : Gizmos::FrameItems()) {
        glm::mat4 model = glm::translate(glm::mat4(1.f), item.center);
        // The built-in sphere has radius 0.5 and the cube size 1.
        const glm::vec3 scale =
            item.shape == GizmoShape::Sphere ? glm::vec3(2.f * item.radius) : glm::abs(item.size);
        // The floor keeps the matrix invertible for flat or empty shapes. A box of size (2, 0, -3)
        // is scaled by (2, 0.0001, 3), and a sphere of radius 1.5 by 3.
        model = glm::scale(model, glm::max(scale, glm::vec3(1e-4f)));
        glm::vec4 tint = item.color;
        tint.a *= 0.5f;
        queue.AddMesh(item.shape == GizmoShape::Sphere ? *sphere : *cube, *material_, model, tint);
    }
    const glm::ivec2 screen = render->Device().DrawableSize();
    CameraView view = camera->MakeView(screen);
    // Keeps the colours already on screen but drops the scene's depth, so scene geometry cannot
    // hide the markers.
    view.clear = ClearMode::DepthOnly;
    RenderEnvironment environment;
    render->Device().DrawView(view, environment, queue);
}

// The shared state outlives this system, so the switch and the selection are reset here by hand.
void GizmoSystem::OnShutdown() {
    Gizmos::SetEnabled(false);
    Gizmos::ClearSelection();
    material_.reset();
}

RF_ENGINE_SYSTEM(GizmoSystem);

}  // namespace rf
