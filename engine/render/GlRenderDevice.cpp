/*
 * Opens an SDL window with an OpenGL context and draws views and interface lists into its back
 * buffer. Create sets everything up; after that a frame runs from BeginFrame through DrawView and
 * DrawUi to Present, with Capture before Present when the pixels are wanted. The calls share the
 * Impl, whose screenCleared flag makes sure the screen is cleared once per frame by whichever call
 * first needs it. Draw kinds listed for warming are prepared from Create on and taken over in
 * small time slices by BeginFrame.
 */
#include "engine/render/GlRenderDevice.h"

#include <SDL.h>
#include <dlfcn.h>
#include <epoxy/gl.h>
#include <link.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/GlRenderDeviceImpl.h"
#include "engine/render/GlWarmUp.h"

namespace rf {

using namespace gl_detail;

namespace {

// How long a frame may spend taking warmed kinds onto the device's context (the first frame,
// before anything is shown, longer).
constexpr double kFirstFrameWarmedMs = 12.0;
constexpr double kFrameWarmedMs = 3.0;

constexpr const char* kWarmUpLineSkipped = "Draw kinds to warm: line {0} does not read; skipped";

// The GL driver keeps a few allocations until exit and is unloaded before the
// leak checker runs, which then cannot name them. Pinning the driver's
// libraries keeps their names, so the sanitizer suppressions of
// SanitizerSuppressions.cpp can match them. Only for sanitized builds.
void PinDriverLibraries() {
#if defined(__SANITIZE_ADDRESS__)
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void*) {
            // The entry for the main program may have no name, so null becomes an empty string
            // that matches none of the parts.
            const std::string_view name = info->dlpi_name ? info->dlpi_name : "";
            for (std::string_view part :
                 {"/dri/", "libEGL_mesa", "libGLX_mesa", "libglapi", "libLLVM", "libgallium"}) {
                if (name.find(part) != std::string_view::npos) {
                    // RTLD_NOLOAD makes this act only on a library already in memory, and
                    // RTLD_NODELETE keeps it there until exit. The handle is dropped because
                    // nothing needs to close it.
                    dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
                    break;
                }
            }
            // A value other than 0 would end the iteration before the remaining libraries are
            // seen.
            return 0;
        },
        nullptr);
#endif
}

}  // namespace

GlRenderDevice::GlRenderDevice(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

// Defined here because destroying the unique_ptr needs the complete Impl, which the header only
// declares.
GlRenderDevice::~GlRenderDevice() = default;

// The steps depend on each other: video, attributes, window, context, and only then GL calls. A
// failure on the way returns nullptr, with the reason in `error` if the caller gave one.
std::unique_ptr<GlRenderDevice> GlRenderDevice::Create(const WindowOptions& options,
                                                       std::string* error) {
    auto fail = [error](std::string text) {
        if (error) *error = std::move(text);
        return nullptr;
    };
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        return fail(std::string("video start-up failed: ") + SDL_GetError());
    }
    auto impl = std::make_unique<Impl>();
    // The attributes come before the window because SDL chooses the window's pixel format from
    // them and uses the version and profile when it creates the context.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (options.hidden) flags |= SDL_WINDOW_HIDDEN;
    // An offscreen surface has no display to fit (its pretend one is 1024x768): it keeps the size.
    const char* driver = SDL_GetCurrentVideoDriver();
    const bool fit = options.fitDisplay && driver && std::strcmp(driver, "offscreen") != 0 &&
                     std::strcmp(driver, "dummy") != 0;
    glm::ivec2 size(options.width, options.height);
    if (fit) size = FitWindowSize(size, UsableArea(nullptr));
    impl->window =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         std::max(size.x, 1), std::max(size.y, 1), flags);
    if (!impl->window) return fail(std::string("window creation failed: ") + SDL_GetError());
    // A window about to go fullscreen skips this, since it takes the display's size instead.
    if (fit && !options.fullscreen) {
        impl->fitSize = size;
        impl->frameChecks = 8;
        impl->FitFrame();
    }
    impl->context = SDL_GL_CreateContext(impl->window);
    if (!impl->context) {
        return fail(std::string("OpenGL 3.3 context creation failed: ") + SDL_GetError());
    }
    SDL_GL_MakeCurrent(impl->window, impl->context);
    // Runs after the context exists, because the driver's libraries are loaded by then and pinning
    // finds only loaded ones.
    PinDriverLibraries();
    SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
    std::string why;
    if (!impl->Init(&why)) return fail(why);
    // A line that does not read costs only a log warning; the remaining kinds are still warmed.
    if (!options.warmUpList.empty()) {
        std::vector<int> bad;
        std::vector<DrawKind> kinds = ParseDrawKinds(options.warmUpList, &bad);
        for (int line : bad) Log::Warning(kWarmUpLineSkipped, line);
        impl->warmUp =
            WarmUp::Start(std::move(kinds), options.warmUpThreads, impl->window, impl->context);
    }
    std::unique_ptr<GlRenderDevice> device(new GlRenderDevice(std::move(impl)));
    // The window opens as a window and then switches, the same way a key press does, so that a
    // display without a window manager gets a window that really covers it.
    if (options.fullscreen) device->SetFullscreen(true);
    return device;
}

// The size is in pixels, not the window's screen coordinates. On a high-density display with scale
// 2, a 720x1280 window may give 1440x2560, so viewports and captures must use this size.
glm::ivec2 GlRenderDevice::DrawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(impl_->window, &w, &h);
    return {w, h};
}

// Makes the context current again in case another was bound on this thread since the last frame.
// The counter goes up before it is compared, so the first frame is number 1 and gets the longer
// warm-up slice. Statistics start from zero here and add up until the next call.
void GlRenderDevice::BeginFrame() {
    Impl& d = *impl_;
    SDL_GL_MakeCurrent(d.window, d.context);
    d.frame++;
    if (d.warmUp) d.TakeWarmedKinds(d.frame == 1 ? kFirstFrameWarmedMs : kFrameWarmedMs);
    d.stats = {};
    d.ForgetUnusedUiImages();
    d.Collect();
    d.screenCleared = false;
}

// Draws one camera's view into its part of the screen. The order is clear, opaque meshes, sky,
// then blended meshes and billboards, so that the blended ones mix with finished colours behind
// them.
void GlRenderDevice::DrawView(const CameraView& camera, const RenderEnvironment& environment,
                              const RenderQueue& queue) {
    Impl& d = *impl_;
    d.stats.cameras++;
    const glm::ivec2 size = DrawableSize();
    const glm::vec4 rect =
        glm::vec4(camera.viewport.x * float(size.x), camera.viewport.y * float(size.y),
                  camera.viewport.z * float(size.x), camera.viewport.w * float(size.y));
    // The viewport is given in fractions of the screen. On 720x1280, (0, 0.5, 1, 0.5) becomes x 0,
    // y 640, width 720, height 640.
    const GLint x = GLint(std::lround(rect.x)), y = GLint(std::lround(rect.y));
    const GLsizei w = GLsizei(std::lround(rect.z)), h = GLsizei(std::lround(rect.w));
    // Leaves before screenCleared is set, so an empty view does not stop a later one from clearing
    // the screen.
    if (w <= 0 || h <= 0) return;
    const bool fullScreen = x == 0 && y == 0 && w == size.x && h == size.y;
    const bool clearsColor =
        camera.clear == ClearMode::Sky || camera.clear == ClearMode::SolidColor;
    // The first view of a frame may skip the full clear only if it covers the whole screen and
    // fills in its own colour. A half-height view, or one that clears depth only, would otherwise
    // leave old pixels visible.
    if (!d.screenCleared && !(fullScreen && clearsColor)) d.ClearScreen();
    d.screenCleared = true;
    glViewport(x, y, w, h);
    glScissor(x, y, w, h);
    // glClear ignores the viewport but respects the scissor box. Without the box, a small view
    // would wipe the whole screen.
    glEnable(GL_SCISSOR_TEST);
    // The depth clear obeys the depth mask, so with writes left off by earlier drawing it would do
    // nothing.
    glDepthMask(GL_TRUE);
    GLbitfield clear = 0;
    switch (camera.clear) {
        case ClearMode::Sky:
            if (environment.sky) {
                // The sky covers every pixel the scene leaves, so only depth needs
                // clearing.
                clear = GL_DEPTH_BUFFER_BIT;
                break;
            }
            // A camera that asks for a sky the environment does not have is cleared to its
            // background colour.
            [[fallthrough]];
        case ClearMode::SolidColor: {
            const glm::vec4 c = camera.background;
            glClearColor(c.r, c.g, c.b, c.a);
            clear = GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT;
            break;
        }
        case ClearMode::DepthOnly:
            clear = GL_DEPTH_BUFFER_BIT;
            break;
        case ClearMode::Nothing:
            break;
    }
    if (clear) glClear(clear);
    glDisable(GL_SCISSOR_TEST);

    // The plan is kept in the Impl and filled again for each view. Its instance data has to be
    // uploaded before the batches below are drawn.
    PlanBatches(queue, camera, environment, d.plan);
    d.SetFrameBlock(camera, environment);
    Impl::Upload(GL_ARRAY_BUFFER, d.instanceVbo, d.instanceBytes, d.plan.instances.data(),
                 GLsizeiptr(d.plan.instances.size() * sizeof(InstanceData)));

    SetOpaquePass();
    for (const MeshBatch& batch : d.plan.opaque) d.DrawMeshBatch(batch);
    if (d.plan.drawSky) d.DrawSky(*environment.sky);

    SetBlendedPass();
    for (const MeshBatch& batch : d.plan.blended) d.DrawMeshBatch(batch);
    d.DrawBillboards(camera, queue);
    // Puts back depth writes and blending, so the next view does not inherit the state of the
    // blended pass.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

// Draws over whatever the views left; an empty list returns without touching the screen. All
// commands share one vertex and one index buffer, and each draws its own range with its own image
// and clip.
void GlRenderDevice::DrawUi(const UiDrawList& list) {
    Impl& d = *impl_;
    if (list.Empty()) return;
    if (!d.screenCleared) d.ClearScreen();
    const glm::ivec2 size = DrawableSize();
    glViewport(0, 0, size.x, size.y);
    SetUiPass();
    glUseProgram(d.uiProgram.id);
    glUniform2f(d.uiProgram.screen, float(std::max(size.x, 1)), float(std::max(size.y, 1)));
    // The element buffer binding is part of the vertex array, so this array must be bound before
    // the indices are uploaded.
    glBindVertexArray(d.uiVao);
    Impl::Upload(GL_ARRAY_BUFFER, d.uiVbo, d.uiVboBytes, list.Vertices().data(),
                 GLsizeiptr(list.Vertices().size() * sizeof(UiVertex)));
    Impl::Upload(GL_ELEMENT_ARRAY_BUFFER, d.uiIbo, d.uiIboBytes, list.Indices().data(),
                 GLsizeiptr(list.Indices().size() * sizeof(std::uint32_t)));
    glActiveTexture(GL_TEXTURE0);
    for (const UiDrawCommand& command : list.Commands()) {
        if (command.clip.enabled) {
            // A clip without area hides the command completely, so it is skipped before any state
            // change and is not counted.
            if (command.clip.width <= 0.f || command.clip.height <= 0.f) continue;
            glEnable(GL_SCISSOR_TEST);
            glScissor(GLint(std::floor(command.clip.x)), GLint(std::floor(command.clip.y)),
                      GLsizei(std::ceil(command.clip.width)),
                      GLsizei(std::ceil(command.clip.height)));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        glBindTexture(GL_TEXTURE_2D, d.UiTexture(command.image));
        d.Note({DrawPass::Ui, 0, false, false, UiTextureKind(command.image.get())});
        // With an element buffer bound, the pointer argument is a byte offset: firstIndex 6 starts
        // at byte 24.
        glDrawElements(
            GL_TRIANGLES, GLsizei(command.indexCount), GL_UNSIGNED_INT,
            reinterpret_cast<void*>(std::size_t(command.firstIndex) * sizeof(std::uint32_t)));
        d.stats.drawCalls++;
        d.stats.triangles += command.indexCount / 3;
    }
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

// Copies the back buffer into tightly packed RGB rows, top row first. It must run before Present,
// because the back buffer's contents are undefined after a swap. With a drawable size of zero it
// returns false and leaves `out` untouched.
bool GlRenderDevice::Capture(CapturedFrame& out) {
    if (!impl_->screenCleared) impl_->ClearScreen();
    const glm::ivec2 size = DrawableSize();
    if (size.x <= 0 || size.y <= 0) return false;
    glFinish();
    // Empties the queue of older errors, so the check at the end reports only this read.
    while (glGetError() != GL_NO_ERROR) {
    }
    out.width = size.x;
    out.height = size.y;
    const std::size_t row = std::size_t(size.x) * 3;
    std::vector<std::uint8_t>& bottomUp = impl_->scratch;
    bottomUp.resize(row * size.y);
    glReadBuffer(GL_BACK);
    // Rows are packed without padding. With the default alignment of 4, a width of 5 pixels would
    // take 16 bytes a row instead of the 15 allotted.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size.x, size.y, GL_RGB, GL_UNSIGNED_BYTE, bottomUp.data());
    out.rgb.resize(row * size.y);
    for (int y = 0; y < size.y; ++y) {
        // OpenGL returns the bottom row first, so rows are copied in reverse: with a height of 4,
        // output row 0 comes from source row 3.
        std::memcpy(out.rgb.data() + row * y, bottomUp.data() + row * (size.y - 1 - y), row);
    }
    return glGetError() == GL_NO_ERROR;
}

void GlRenderDevice::Present() {
    if (!impl_->screenCleared) impl_->ClearScreen();
    // An offscreen surface's swap neither flushes nor waits, so nothing would
    // stop frames from queueing up in the driver (and memory from growing): keep
    // at most one frame in flight.
    GLsync done = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    glFlush();
    if (impl_->lastFrameDone) {
        // Waits for the previous frame, not the one just submitted, so CPU and GPU can still
        // overlap by one frame. The limit is in nanoseconds: after one second the frame goes on
        // even if the fence has not signalled.
        glClientWaitSync(impl_->lastFrameDone, GL_SYNC_FLUSH_COMMANDS_BIT, GLuint64(1'000'000'000));
        glDeleteSync(impl_->lastFrameDone);
    }
    impl_->lastFrameDone = done;
    SDL_GL_SwapWindow(impl_->window);
}

void GlRenderDevice::Finish() {
    glFinish();
}

const FrameStats& GlRenderDevice::Stats() const {
    return impl_->stats;
}

SDL_Window* GlRenderDevice::Window() const {
    return impl_->window;
}

std::vector<std::string> GlRenderDevice::DrawKindsDrawn() const {
    std::vector<std::string> out;
    for (const DrawKind& kind : impl_->kinds) out.push_back(FormatDrawKind(kind));
    return out;
}

// False from the start when the device was created with an empty warm-up list.
bool GlRenderDevice::WarmingUp() const {
    return impl_->warmUp != nullptr;
}

std::string GlRenderDevice::RendererName() const {
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    // glGetString returns null on an error, and building a std::string from null is undefined, so
    // that case gives an empty name.
    return name ? name : "";
}

}  // namespace rf
