/*
 * Draws the frame from the engine's hooks and owns the device that does it: a GL window, or a null
 * device when there is none. Components register in pointer lists that this class doesn't own. In
 * each frame Render() culls the renderers per camera, lets them fill one shared queue and hands it
 * to the device; interface triangles can follow, and OnPresent takes the screenshot before
 * presenting. Settings are kept per scene, filled on load and dropped after unload. A file-scope
 * pointer lets components reach the system between startup and shutdown.
 */
#include "engine/render/RenderSystem.h"

#include <SDL.h>

#include <algorithm>
#include <unordered_set>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/scene/Assets.h"
#include "engine/core/scene/Scene.h"
#include "engine/input/Input.h"
#include "engine/input/InputState.h"
#include "engine/render/Camera.h"
#include "engine/render/FullscreenWay.h"
#include "engine/render/GlRenderDevice.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"

namespace rf {

namespace {

// The kinds of draw the game makes, warmed at start (a list under the asset folder).
constexpr const char* kDrawKindsAsset = "render/DrawKinds";
constexpr const char* kWindowFailed = "Window could not be opened ({0}); running without one";
constexpr const char* kScreenshotFailed = "Screenshot '{0}' could not be written: {1}";
constexpr const char* kScreenshotWritten = "Screenshot written: {0}";
constexpr const char* kRenderSettingsBad = "Scene '{0}': settings.{1}";
constexpr const char* kMaterialBad = "Material '{0}': {1}";
constexpr const char* kMeshBad = "Mesh '{0}': {1}";

// Not owning. Set in OnStartup and cleared in OnShutdown or the destructor, so it is null outside
// a run.
RenderSystem* current = nullptr;

// Asset loaders of the render module, registered once per process.
const bool loadersRegistered = [] {
    Assets::RegisterLoader<Material>(
        ".material.json", [](const std::string& file, const std::string& path) {
            // Textures come through the asset store, so materials share one copy of each image.
            TextureResolver textures =
                [](const std::string& texture) -> Result<std::shared_ptr<Texture>> {
                if (auto found = Assets::Load<Texture>(texture)) return found;
                return Fail("no image asset '" + texture + "'");
            };
            Result<std::shared_ptr<Material>> material = LoadMaterialFile(file, textures);
            if (!material) {
                // The loaders log the reason for a failure themselves and return null, which is
                // what callers of Assets::Load test for.
                Log::Error(kMaterialBad, path, material.Error());
                return std::shared_ptr<Material>();
            }
            (*material)->SetName(path);
            return *std::move(material);
        });
    for (const char* ext : {".png", ".jpg", ".jpeg"}) {
        // Each extension gets two loaders, told apart by asset type: Texture here and Image below.
        Assets::RegisterLoader<Texture>(ext, [](const std::string& file, const std::string&) {
            Result<std::shared_ptr<Texture>> texture = LoadTextureFile(file);
            if (!texture) Log::Error("{0}", texture.Error());
            return texture.ValueOr(nullptr);
        });
        // Interface sprites and icons are plain images.
        Assets::RegisterLoader<Image>(ext, [](const std::string& file, const std::string&) {
            Result<Image> image = LoadImageFile(file);
            if (image) return std::make_shared<Image>(std::move(*image));
            Log::Error("{0}", image.Error());
            return std::shared_ptr<Image>();
        });
    }
    Assets::RegisterLoader<Mesh>(
        ".mesh.json", [](const std::string& file, const std::string& path) {
            auto text = Assets::ReadFile(file);
            // Starts as the read failure and is replaced once the file could be read. It is logged
            // only when no mesh came out.
            std::string error = "cannot read " + file;
            std::shared_ptr<Mesh> mesh;
            if (text) {
                if (auto json = json::TryParse(*text)) {
                    Result<std::shared_ptr<Mesh>> read = ParseMeshJson(*json);
                    mesh = read.ValueOr(nullptr);
                    error = read.Error();
                } else {
                    error = "not valid JSON";
                }
            }
            if (!mesh) Log::Error(kMeshBad, path, error);
            return mesh;
        });
    return true;
}();

template <class T>
void AddUnique(std::vector<T*>& list, T& item) {
    // Compares addresses, so adding an item again keeps its one entry at its first position.
    if (std::find(list.begin(), list.end(), &item) == list.end()) list.push_back(&item);
}

template <class T>
void RemoveItem(std::vector<T*>& list, T& item) {
    // Keeps the order of the remaining items, on which the choice of light in Environment()
    // depends. An item that isn't listed is ignored.
    list.erase(std::remove(list.begin(), list.end(), &item), list.end());
}

}  // namespace

// Starting with a null device keeps device_ non-null from construction on, so the methods can use
// it without a check.
RenderSystem::RenderSystem() : device_(std::make_unique<NullRenderDevice>()) {
    (void)loadersRegistered;
}

RenderSystem::~RenderSystem() {
    // Another system may have taken the pointer since, so it is cleared only if it still refers to
    // this one.
    if (current == this) current = nullptr;
}

RenderSystem* RenderSystem::Current() {
    return current;
}

void RenderSystem::OnStartup(Engine& engine) {
    engine_ = &engine;
    current = this;
    const EngineConfig& config = engine.Config();
    if (config.headless) {
        device_ = std::make_unique<NullRenderDevice>(glm::ivec2(config.width, config.height));
    } else {
        WindowOptions options;
        options.width = config.width;
        options.height = config.height;
        options.fullscreen = config.fullscreen;
        options.fitDisplay = !config.sizeGiven;
        // Scripted runs (a frame count or a fixed frame time) do not wait for the display.
        options.vsync = config.frames < 0 && config.fixedFrameTime <= 0;
        // A run of a set number of frames (a test, a screenshot, a replay) is over before a
        // warm-up would pay off.
        if (config.frames < 0)
            if (auto list = Assets::Load<TextAsset>(kDrawKindsAsset))
                options.warmUpList = list->text;
        std::string error;
        if (auto gl = GlRenderDevice::Create(options, &error)) {
            device_ = std::move(gl);
        } else {
            // A window that can't be opened doesn't end the run: it goes on with a null device of
            // the configured size, as in headless mode.
            Log::Error(kWindowFailed, error);
            device_ = std::make_unique<NullRenderDevice>(glm::ivec2(config.width, config.height));
        }
    }
    drawableSize_ = device_->DrawableSize();
    engine.SetScreenSize(drawableSize_.x, drawableSize_.y);
    // Drops the settings of every scene that is no longer loaded, found by comparing the map's
    // keys with the list of loaded scenes. The keys are only compared, not dereferenced, so they
    // may point to scenes that are already gone.
    unloadListener_ = SceneManager::SceneUnloaded().Add([this](const std::string&) {
        const std::vector<Scene*> loaded = SceneManager::LoadedScenes();
        for (auto it = settings_.begin(); it != settings_.end();) {
            if (std::find(loaded.begin(), loaded.end(), it->first) == loaded.end()) {
                // erase() invalidates the iterator it is given, so the loop goes on from the one
                // it returns.
                it = settings_.erase(it);
            } else {
                ++it;
            }
        }
    });
}

void RenderSystem::OnShutdown() {
    // The callback captures `this`, so it has to be removed before the system goes away.
    SceneManager::SceneUnloaded().Remove(unloadListener_);
    renderers_.clear();
    cameras_.clear();
    lights_.clear();
    particles_.clear();
    settings_.clear();
    // Releases the window device but leaves a null one in place, so Device() still has something
    // to return.
    device_ = std::make_unique<NullRenderDevice>();
    if (current == this) current = nullptr;
}

void RenderSystem::OnEvent(const SDL_Event& event) {
    if (auto* gl = dynamic_cast<GlRenderDevice*>(device_.get())) gl->HandleEvent(event);
    if (event.type == SDL_WINDOWEVENT && (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                                          event.window.event == SDL_WINDOWEVENT_RESIZED)) {
        // The device has handled the event by now. Storing the size here also keeps OnFrameBegin
        // from seeing it as a new change.
        drawableSize_ = device_->DrawableSize();
        if (engine_) engine_->SetScreenSize(drawableSize_.x, drawableSize_.y);
    }
}

void RenderSystem::OnUpdate() {
    auto* gl = dynamic_cast<GlRenderDevice*>(device_.get());
    const InputState* input = Input::State();
    if (!gl || !input || !IsFullscreenToggle(*input)) return;
    // If the switch fails, the known size and the engine's screen size stay as they were.
    if (!gl->SetFullscreen(!gl->IsFullscreen())) return;
    // Cameras and the interface lay out for the new size from this frame on.
    drawableSize_ = device_->DrawableSize();
    if (engine_) engine_->SetScreenSize(drawableSize_.x, drawableSize_.y);
}

void RenderSystem::OnFrameBegin() {
    if (!engine_) return;
    if (auto* null = dynamic_cast<NullRenderDevice*>(device_.get())) {
        // Without a window the engine's screen size is the authority (tests set it).
        null->SetDrawableSize({engine_->ScreenWidth(), engine_->ScreenHeight()});
        return;
    }
    // A window's size wins, but only when it changed, so that a size set by code stands.
    const glm::ivec2 size = device_->DrawableSize();
    // drawableSize_ is the last size seen from the window, not the engine's screen size. If the
    // window is 1280x720 and code sets 800x600, the window still compares equal and 800x600 stays
    // until the window itself changes.
    if (size != drawableSize_) {
        drawableSize_ = size;
        engine_->SetScreenSize(size.x, size.y);
    }
}

void RenderSystem::OnLateUpdate() {
    const float dt = Time::Delta();
    // Works on a copy, so a system that registers or unregisters during Simulate() doesn't
    // invalidate the loop.
    const std::vector<ParticleSystem*> systems = particles_;
    for (ParticleSystem* p : systems) {
        // The copy may still hold a system that an earlier one has just disabled, so the state is
        // checked right before use.
        if (!p->IsActiveAndEnabled()) continue;
        try {
            p->Simulate(dt);
        } catch (const std::exception& e) {
            Log::Exception("particle simulation on '" + p->Name() + "'", e);
        }
    }
}

void RenderSystem::OnRender() {
    Render();
}

RenderEnvironment RenderSystem::Environment() {
    const SceneRenderSettings& s = RenderSettings::Current();
    RenderEnvironment env;
    env.fog = s.fog;
    env.ambient = glm::vec3(s.ambientLight);
    env.sky = s.skybox.get();
    // Only one light reaches the shaders: the first in registration order that is active and
    // enabled. Without one, hasLight stays false.
    for (Light* light : lights_) {
        if (light->IsActiveAndEnabled()) {
            env.hasLight = true;
            env.light = light->Data();
            break;
        }
    }
    return env;
}

void RenderSystem::Render() {
    device_->BeginFrame();
    // Cleared once per frame and not per camera, so the flag ends up true if at least one camera
    // drew the renderer.
    for (Renderer* r : renderers_) r->visible_ = false;
    const glm::ivec2 screen = device_->DrawableSize();
    // Taken once before the camera loop, so all cameras share the same fog and light. A hook that
    // changes the fog while drawing takes effect in the next frame.
    const RenderEnvironment env = Environment();
    std::unordered_set<const GameObject*> told;
    for (Camera* camera : Camera::AllCameras()) {
        if (!camera->IsActiveAndEnabled()) continue;
        // Lets DrawingCamera() answer for the hooks and Collect() calls below; it is null again
        // after the loop.
        drawing_ = camera;
        const CameraView view = camera->MakeView(screen);
        const Frustum frustum(view.projection * view.view);
        queue_.Clear();
        // Holds the objects whose receivers were already called for this camera. An object with
        // three renderers gets one OnWillRenderObject call per camera, not three.
        told.clear();
        // A copy, because hooks may enable or disable renderers and so change renderers_. A
        // renderer added during this loop is first considered by the next camera.
        snapshot_ = renderers_;
        for (Renderer* r : snapshot_) {
            // Hooks may disable renderers; destruction waits for the frame's end.
            if (!r->registered_ || !r->IsActiveAndEnabled()) continue;
            GameObject& object = r->GetGameObject();
            // The mask has one bit per layer: an object on layer 3 is drawn only if the bit with
            // value 8 is set.
            if (!(camera->cullingMask & (1 << object.Layer()))) continue;
            if (r->particles_ && r->particles_->DrawnByInterface()) continue;
            glm::vec3 centre;
            float radius = 0.f;
            // A renderer that reports no bounds is never culled; otherwise its bounding sphere
            // must touch the view frustum.
            if (r->WorldBounds(centre, radius) && !frustum.IntersectsSphere(centre, radius))
                continue;
            r->RefreshComponentCache();
            if (!r->cache_.receivers.empty() && told.insert(&object).second) {
                // A copy: a hook may add components, which refreshes the cache.
                receivers_ = r->cache_.receivers;
                for (const auto& [component, receiver] : receivers_) {
                    if (!component->IsActiveAndEnabled()) continue;
                    try {
                        receiver->OnWillRenderObject();
                    } catch (const std::exception& e) {
                        Log::Exception("OnWillRenderObject of " + component->ClassName(), e);
                    } catch (...) {
                        Log::ExceptionUnknown("OnWillRenderObject");
                    }
                }
                // One of the hooks may have disabled this very renderer.
                if (!r->IsActiveAndEnabled()) continue;
            }
            r->visible_ = true;
            try {
                // An exception costs only this renderer its drawing; the rest of the view goes on.
                r->Collect(queue_, view);
            } catch (const std::exception& e) {
                Log::Exception("drawing '" + object.Name() + "'", e);
            }
        }
        // The queue holds this camera's items only, so it has to be drawn before the next camera
        // clears it.
        device_->DrawView(view, env, queue_);
    }
    drawing_ = nullptr;
    queue_.Clear();
}

void RenderSystem::OnPresent() {
    if (engine_) {
        const EngineConfig& config = engine_->Config();
        // A negative frame count means an open-ended run. With frames set to 60, this becomes true
        // once Time::FrameCount() reaches 60.
        const bool lastFrame =
            engine_->QuitRequested() || (config.frames >= 0 && Time::FrameCount() >= config.frames);
        if (!config.screenshot.empty() && !screenshotWritten_ && lastFrame) {
            // Set before the attempt, so a failed capture isn't repeated if more frames follow.
            screenshotWritten_ = true;
            if (CaptureScreenToFile(config.screenshot))
                Log::Info(kScreenshotWritten, config.screenshot);
            else
                engine_->Quit(1);  // the asked-for image is missing: the run failed
        }
    }
    lastStats_ = device_->Stats();
    // Comes last, because the capture above reads the back buffer, which is no longer guaranteed
    // to hold the frame after presenting.
    device_->Present();
}

void RenderSystem::OnSceneLoaded(Scene& scene) {
    // Starts from the defaults, so a record already made for this scene is replaced as a whole.
    // After a parse error, the keys read before the bad one are still stored.
    SceneRenderSettings fresh;
    const Json& settings = scene.Settings();
    if (settings.is_object()) {
        if (auto it = settings.find("render"); it != settings.end()) {
            if (Result<> read = ParseRenderSettings(*it, fresh); !read)
                Log::Error(kRenderSettingsBad, scene.Path().empty() ? scene.Name() : scene.Path(),
                           read.Error());
        }
    }
    settings_[&scene] = std::move(fresh);
}

SceneRenderSettings& RenderSystem::SettingsOf(const Scene* scene) {
    // Inserts a default record for an unknown scene. std::map doesn't move its elements, so a
    // returned reference stays valid while other scenes are added, until this scene's record is
    // erased.
    return settings_[scene];
}

void RenderSystem::DrawInterface(const UiDrawList& list) {
    device_->DrawUi(list);
}

bool RenderSystem::CaptureScreen(CapturedFrame& out) {
    return device_->Capture(out);
}

bool RenderSystem::CaptureScreenToFile(const std::string& path) {
    CapturedFrame frame;
    if (!device_->Capture(frame)) {
        Log::Error(kScreenshotFailed, path, "the frame could not be read");
        return false;
    }
    // Three channels, matching the RGB bytes of CapturedFrame.
    if (Result<> written = WritePngFile(path, frame.width, frame.height, 3, frame.rgb); !written) {
        Log::Error(kScreenshotFailed, path, written.Error());
        return false;
    }
    return true;
}

void RenderSystem::Add(Renderer& r) {
    // Cast once at registration, so Render() can test for particles in each view without a cast.
    // Null for other renderers.
    r.particles_ = dynamic_cast<ParticleSystem*>(&r);
    AddUnique(renderers_, r);
}
void RenderSystem::Remove(Renderer& r) {
    RemoveItem(renderers_, r);
}
void RenderSystem::Add(Camera& c) {
    AddUnique(cameras_, c);
}
void RenderSystem::Remove(Camera& c) {
    RemoveItem(cameras_, c);
}
void RenderSystem::Add(Light& l) {
    AddUnique(lights_, l);
}
void RenderSystem::Remove(Light& l) {
    RemoveItem(lights_, l);
}
// The overload follows the static type: Renderer::OnEnable passes a Renderer& and fills the
// drawing list, while this one fills the list that OnLateUpdate simulates.
void RenderSystem::Add(ParticleSystem& p) {
    AddUnique(particles_, p);
}
void RenderSystem::Remove(ParticleSystem& p) {
    RemoveItem(particles_, p);
}

RF_ENGINE_SYSTEM(RenderSystem);

}  // namespace rf
