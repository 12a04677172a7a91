#pragma once
// The render module's engine system: opens the window (or the null device when headless),
// keeps the engine's screen size, draws every camera, and writes --screenshot.

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderSettings.h"

namespace rf {

class Camera;
class Light;
class Renderer;
class WillRenderReceiver;
class ParticleSystem;
class Scene;

/// Draws the frame. Interface modules draw with DrawInterface from their OnRender, with an
/// Order() above kOrder.
class RenderSystem final : public EngineSystem {
public:
    /// This system's place among the systems' hooks.
    static constexpr int kOrder = 100;

    RenderSystem();
    ~RenderSystem() override;

    /// The render system of the running engine, or nullptr.
    static RenderSystem* Current();

    int Order() const override { return kOrder; }
    void OnStartup(Engine& engine) override;
    void OnShutdown() override;
    void OnEvent(const SDL_Event& event) override;
    void OnFrameBegin() override;
    /// Toggles fullscreen on its key (F11, Alt+Enter), played back or live.
    void OnUpdate() override;
    void OnLateUpdate() override;
    void OnRender() override;
    void OnPresent() override;
    void OnSceneLoaded(Scene& scene) override;

    /// The device in use.
    RenderDevice& Device() { return *device_; }
    /// Draws interface triangles over this frame's 3D view.
    void DrawInterface(const UiDrawList& list);
    /// Reads the frame drawn so far (whole back buffer, RGB rows top-down).
    bool CaptureScreen(CapturedFrame& out);
    /// Captures the frame drawn so far into a PNG file; false (and an error logged) on failure.
    bool CaptureScreenToFile(const std::string& path);
    /// Counts of the last rendered frame.
    const FrameStats& LastFrameStats() const { return lastStats_; }
    /// The render settings of a scene (made with defaults on first use).
    SceneRenderSettings& SettingsOf(const Scene* scene);

    // Registration by the components (while active and enabled).
    void Add(Renderer& r);
    void Remove(Renderer& r);
    void Add(Camera& c);
    void Remove(Camera& c);
    void Add(Light& l);
    void Remove(Light& l);
    void Add(ParticleSystem& p);
    void Remove(ParticleSystem& p);
    /// Active cameras in registration order.
    const std::vector<Camera*>& Cameras() const { return cameras_; }
    /// Active lights in registration order.
    const std::vector<Light*>& Lights() const { return lights_; }
    /// The camera drawing right now, or nullptr.
    Camera* DrawingCamera() const { return drawing_; }

private:
    void Render();
    RenderEnvironment Environment();

    Engine* engine_ = nullptr;
    std::unique_ptr<RenderDevice> device_;
    std::vector<Renderer*> renderers_;
    std::vector<Camera*> cameras_;
    std::vector<Light*> lights_;
    std::vector<ParticleSystem*> particles_;
    std::vector<Renderer*> snapshot_;  // the renderers of the view being drawn (kept memory)
    std::vector<std::pair<Component*, WillRenderReceiver*>> receivers_;
    std::map<const Scene*, SceneRenderSettings> settings_;
    RenderQueue queue_;
    FrameStats lastStats_;
    Camera* drawing_ = nullptr;
    glm::ivec2 drawableSize_{0, 0};
    bool screenshotWritten_ = false;
    int unloadListener_ = 0;
};

}  // namespace rf
