/*
 * Draws each listed kind of draw ahead of its first use, so that the driver makes its code early.
 * WarmUp::Start gives each worker thread a hidden window and a context; the workers take indices
 * from a shared counter, draw through a KindDrawer and mark each kind done. On the device's
 * context, TakeWarmedKinds then draws the finished kinds again with the device's own programs, a
 * few milliseconds per call. Once nothing is left it drops the drawer and the warm-up, whose
 * destructor joins the threads before deleting their contexts.
 */
#include "engine/render/GlWarmUp.h"

#include <epoxy/gl.h>

#include <malloc.h>

#include <chrono>
#include <map>
#include <string>

#include "engine/render/GlRenderDeviceImpl.h"
#include "engine/render/GlShaders.h"

namespace rf::gl_detail {

namespace {

// The hidden window each thread draws in: a few of the rasteriser's tiles, so that both its
// code for whole tiles and for tiles a triangle's edge crosses are made.
constexpr int kWindowSize = 128;

}  // namespace

// What a drawer draws with: buffers and arrays shaped like the frame's, a program per key (of
// its own) and a texture per texture kind, all made on first use.
struct KindDrawer::State {
    // A GL context must be current here, and the same one in Draw and the destructor. A null
    // device means that the drawer has a context to itself and makes its own programs and frame
    // block.
    explicit State(std::unique_ptr<DevicePrograms> device) : device_(std::move(device)) {
        if (!device_) {  // on the device's context its own frame block stays bound
            glGenBuffers(1, &frameUbo_);
            glBindBuffer(GL_UNIFORM_BUFFER, frameUbo_);
            FrameBlock block{};
            // Identity matrices let the vertices below be given directly in clip space. The fields
            // left at zero mean no light and fog mode 0.
            block.viewProj = glm::mat4(1.f);
            block.skyInverse = glm::mat4(1.f);
            glBufferData(GL_UNIFORM_BUFFER, sizeof block, &block, GL_STATIC_DRAW);
            glBindBufferBase(GL_UNIFORM_BUFFER, 0, frameUbo_);
        }

        // A triangle over the whole window and a small one whose edges cross tiles (clockwise,
        // the front faces), as mesh vertices (position, normal, uv) and as billboard and
        // interface vertices.
        const float big[3][2] = {{-1.f, -1.f}, {-1.f, 3.f}, {3.f, -1.f}};
        // In the 128-pixel window this one spans about pixels 45 to 96 across and 45 to 90 up.
        const float small[3][2] = {{-0.3f, -0.3f}, {-0.2f, 0.4f}, {0.5f, -0.1f}};
        std::vector<float> mesh, billboard, ui;
        for (const auto* tri : {big, small}) {
            for (int v = 0; v < 3; ++v) {
                const float x = tri[v][0], y = tri[v][1];
                // The position doubles as the uv, which runs from -1 to 3 on the big triangle and
                // so also samples outside the texture's 0 to 1 range.
                mesh.insert(mesh.end(), {x, y, 0.5f, 0.f, 0.f, -1.f, x, y});
                billboard.insert(billboard.end(), {x, y, 0.5f, x, y, 1.f, 1.f, 1.f, 1.f});
                // Undoes the mapping of kUiVertex: x = -1 gives pixel 0 and x = 3 gives pixel 256,
                // so the interface draws the same two triangles.
                const float px = (x + 1.f) * 0.5f * kWindowSize,
                            py = (y + 1.f) * 0.5f * kWindowSize;
                ui.insert(ui.end(), {px, py, x, y, 1.f, 1.f, 1.f, 1.f});
            }
        }
        // One index buffer serves the mesh, billboard and interface arrays, and six indices draw
        // both triangles in one call.
        const std::uint32_t indices[6] = {0, 1, 2, 3, 4, 5};
        glGenBuffers(4, buffers_);
        glGenVertexArrays(4, arrays_);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);

        // Meshes: the frame's arrays, one instance.
        SetUpMeshArrays(arrays_[0], buffers_[0], buffers_[3]);
        // These two uploads go to the buffers that SetUpMeshArrays leaves bound, so no other
        // binding may come between.
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(mesh.size() * sizeof(float)), mesh.data(),
                     GL_STATIC_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof indices, indices, GL_STATIC_DRAW);
        glGenBuffers(1, &instanceVbo_);
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
        InstanceData instance;
        for (auto& n : instance.normal) n = glm::vec4(0.f);
        // The three normal columns form the identity, so kMeshVertex passes normals through
        // unchanged.
        instance.normal[0].x = instance.normal[1].y = instance.normal[2].z = 1.f;
        glBufferData(GL_ARRAY_BUFFER, sizeof instance, &instance, GL_STATIC_DRAW);
        // Attribute pointers record the array buffer bound at the time of the call, so
        // instanceVbo_ has to be bound before this.
        PointInstanceAttributes(0);

        // Billboards and the interface: their attributes as the device sets them up.
        const auto attributes = [&](GLuint vao, GLuint vbo, const std::vector<float>& data,
                                    std::initializer_list<int> sizes) {
            // The vertex array comes first because it stores the index buffer binding and the
            // attribute pointers set below.
            glBindVertexArray(vao);
            glBindBuffer(GL_ARRAY_BUFFER, vbo);
            glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(data.size() * sizeof(float)), data.data(),
                         GL_STATIC_DRAW);
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers_[3]);
            int stride = 0;
            // Sizes are in floats: {3, 2, 4} gives a stride of 9 floats or 36 bytes, with the
            // attributes at bytes 0, 12 and 20.
            for (int size : sizes) stride += size;
            int offset = 0;
            GLuint index = 0;
            for (int size : sizes) {
                glEnableVertexAttribArray(index);
                glVertexAttribPointer(index++, size, GL_FLOAT, GL_FALSE,
                                      GLsizei(stride * sizeof(float)),
                                      reinterpret_cast<void*>(std::size_t(offset) * sizeof(float)));
                offset += size;
            }
        };
        attributes(arrays_[1], buffers_[1], billboard, {3, 2, 4});
        attributes(arrays_[2], buffers_[2], ui, {2, 2, 4});
        glBindVertexArray(0);
    }

    ~State() {
        // Only programs linked by ProgramOf are in this map; those of the device are borrowed and
        // stay alive.
        for (auto& [key, program] : programs_)
            if (program.id) glDeleteProgram(program.id);
        for (auto& [kind, texture] : textures_) glDeleteTextures(1, &texture);
        glDeleteBuffers(4, buffers_);
        glDeleteBuffers(1, &instanceVbo_);
        if (frameUbo_) glDeleteBuffers(1, &frameUbo_);
        glDeleteVertexArrays(4, arrays_);
    }

    void Draw(const DrawKind& kind) {
        glViewport(0, 0, kWindowSize, kWindowSize);
        if (device_) {
            // Nothing reaches the device's screen: the driver still makes the draw's code.
            glEnable(GL_SCISSOR_TEST);
            glScissor(0, 0, 0, 0);
        } else {
            // A clear obeys both the scissor box and the depth mask, and an earlier kind may have
            // left either one set, so they are reset first.
            glDisable(GL_SCISSOR_TEST);
            glDepthMask(GL_TRUE);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        }
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, TextureOf(kind.texture));
        // Each kind starts from the opaque state, and the other passes set theirs on top, so the
        // order of kinds in the list does not matter here.
        SetOpaquePass();
        switch (kind.pass) {
            case DrawPass::Opaque:
            case DrawPass::Blended: {
                // The mesh key is a set of feature bits. It selects the program and, further down,
                // also supplies the matching uniform values.
                const unsigned key = kind.program;
                const Program& program =
                    device_
                        ? device_->Mesh(key)
                        : ProgramOf(key, MeshDefines(key), glsl::kMeshVertex, glsl::kMeshFragment);
                if (!program.id) return;
                if (kind.pass == DrawPass::Blended) {
                    SetBlendedPass();
                    SetMeshBlend(kind.additive, kind.sprite);
                }
                UseMeshProgram(program, key & kFeatureLit, key & kFeatureFlat,
                               (key & kFeatureSpecular) ? 1.f : 0.f, 16.f, key & kFeatureAdditive,
                               key & kFeatureTextured);
                glBindVertexArray(arrays_[0]);
                glDrawElementsInstanced(GL_TRIANGLES, 6, GL_UNSIGNED_INT, nullptr, 1);
                break;
            }
            case DrawPass::Sky: {
                const bool gradient = kind.program == kSkyGradient;
                // Sky keys are combined with kSkyProgram so that they cannot meet a mesh key in
                // the shared map.
                const Program& program =
                    device_    ? device_->Sky(kind.program)
                    : gradient ? ProgramOf(kSkyProgram | kSkyGradient, {}, glsl::kSkyVertex,
                                           glsl::kSkyGradientFragment)
                               : ProgramOf(kSkyProgram | kind.program, SkyDefines(kind.program),
                                           glsl::kSkyVertex, glsl::kSkyFragment);
                if (!program.id) return;
                glUseProgram(program.id);
                SetSkyState();
                // The core profile needs a vertex array bound even for a draw that reads no
                // attributes.
                glBindVertexArray(arrays_[3]);
                glDrawArrays(GL_TRIANGLES, 0, 3);
                break;
            }
            case DrawPass::Billboard: {
                const Program& program =
                    device_ ? device_->Billboard()
                            : ProgramOf(kBillboardProgram, {}, glsl::kBillboardVertex,
                                        glsl::kBillboardFragment);
                if (!program.id) return;
                SetBlendedPass();
                glUseProgram(program.id);
                glBindVertexArray(arrays_[1]);
                glDisable(GL_CULL_FACE);
                glUniform1f(program.additive, kind.additive ? 1.f : 0.f);
                SetBlend(kind.additive);
                glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_INT, nullptr);
                break;
            }
            case DrawPass::Ui: {
                const Program& program =
                    device_ ? device_->Ui()
                            : ProgramOf(kUiProgram, {}, glsl::kUiVertex, glsl::kUiFragment);
                if (!program.id) return;
                SetUiPass();
                glUseProgram(program.id);
                // Must equal the size used for the pixel positions in the constructor, or the
                // triangles would no longer fit the window.
                glUniform2f(program.screen, float(kWindowSize), float(kWindowSize));
                glBindVertexArray(arrays_[2]);
                glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_INT, nullptr);
                break;
            }
        }
        glBindVertexArray(0);
        if (device_) {
            glDisable(GL_SCISSOR_TEST);
        } else {
            // Waits until the draw has run, so that a worker marks the kind done only after the
            // driver has finished with it.
            glFinish();
        }
    }

private:
    // Keys of the programs other than the mesh programs (whose keys are below 256).
    static constexpr unsigned kSkyProgram = 1u << 8, kBillboardProgram = 1u << 9,
                              kUiProgram = 1u << 10;

    // Links on the first request for a key and returns the stored program afterwards. A link that
    // yields no id is stored too and not tried again. The reference stays valid as the map grows,
    // since map nodes do not move.
    const Program& ProgramOf(unsigned key, const std::string& defines, const char* vertex,
                             const char* fragment) {
        auto [it, fresh] = programs_.try_emplace(key);
        if (fresh) Link(it->second, vertex, fragment, nullptr, defines);
        return it->second;
    }

    // Kinds that sample no texture share the white one. The others get an opaque white image with
    // sides of 4 or 3 texels: with only the width flag set it is 4 by 3, or 48 bytes.
    GLuint TextureOf(unsigned kind) {
        if (!(kind & kTextureSampled)) kind = kWhiteTextureKind;
        auto [it, fresh] = textures_.try_emplace(kind, 0);
        if (fresh) {
            Image image;
            image.width = (kind & kTextureWidthPowerOfTwo) ? 4 : 3;
            image.height = (kind & kTextureHeightPowerOfTwo) ? 4 : 3;
            image.pixels.assign(std::size_t(image.width) * image.height * 4, 255);
            image.version = 1;
            glGenTextures(1, &it->second);
            glBindTexture(GL_TEXTURE_2D, it->second);
            UploadImage(image, scratch_, kind & kTextureMipmaps);
            SetTextureParameters(kind & kTextureMipmaps, kind & kTextureNearest,
                                 kind & kTextureRepeat);
        }
        return it->second;
    }

    // Null when the drawer has its own context; this alone decides between the two ways of
    // drawing.
    std::unique_ptr<DevicePrograms> device_;
    GLuint frameUbo_ = 0, instanceVbo_ = 0;
    GLuint buffers_[4] = {};  // mesh, billboard and interface vertices; indices
    GLuint arrays_[4] = {};   // mesh, billboard, interface; the sky's (no attributes)
    std::map<unsigned, Program> programs_;
    std::map<unsigned, GLuint> textures_;
    std::vector<std::uint8_t> scratch_;
};

KindDrawer::KindDrawer(std::unique_ptr<DevicePrograms> device)
    : state_(std::make_unique<State>(std::move(device))) {}

// Defined here because the unique_ptr needs the complete State type to destroy it.
KindDrawer::~KindDrawer() = default;

void KindDrawer::Draw(const DrawKind& kind) {
    state_->Draw(kind);
}

// Call with the given window and context in use on this thread. Returns null when there is nothing
// to draw or no worker could be made.
std::unique_ptr<WarmUp> WarmUp::Start(std::vector<DrawKind> kinds, int threads, SDL_Window* window,
                                      SDL_GLContext context) {
    if (kinds.empty() || threads <= 0) return nullptr;
    std::unique_ptr<WarmUp> warm(new WarmUp());
    warm->kinds_ = std::move(kinds);
    // The flags start out false. They sit in a plain array because atomics cannot be moved, as a
    // vector would require when growing.
    warm->drawn_ = std::make_unique<std::atomic<bool>[]>(warm->kinds_.size());
    for (int i = 0; i < threads; ++i) {
        auto worker = std::make_unique<Worker>();
        worker->window =
            SDL_CreateWindow("", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, kWindowSize,
                             kWindowSize, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (worker->window) worker->context = SDL_GL_CreateContext(worker->window);
        // Creating a context makes it current on this thread. Switching back restores the caller's
        // and frees the new one, since a context can be current on only one thread at a time.
        SDL_GL_MakeCurrent(window, context);
        if (!worker->context) {
            if (worker->window) SDL_DestroyWindow(worker->window);
            // A failure ends the loop but keeps the workers already made: if the third of four
            // fails, two carry on.
            break;
        }
        warm->workers_.push_back(std::move(worker));
    }
    if (warm->workers_.empty()) return nullptr;
    // Threads start only after the worker list is complete. They hold pointers to heap objects,
    // which stay in place when the unique_ptr is returned.
    for (auto& worker : warm->workers_)
        worker->thread = std::thread([w = warm.get(), &worker = *worker] { w->Run(worker); });
    return warm;
}

WarmUp::~WarmUp() {
    // Each worker finishes the kind in hand and then leaves its loop, so the join below waits for
    // at most one draw per thread.
    stop_ = true;
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    SDL_GLContext context = SDL_GL_GetCurrentContext();
    for (auto& worker : workers_) {
        // Joining comes first because the thread uses its context until Run releases it.
        if (worker->thread.joinable()) worker->thread.join();
        SDL_GL_DeleteContext(worker->context);
        SDL_DestroyWindow(worker->window);
    }
    if (window && context) SDL_GL_MakeCurrent(window, context);
}

void WarmUp::Run(Worker& worker) {
    if (SDL_GL_MakeCurrent(worker.window, worker.context) != 0) {
        SDL_TLSCleanup();
        return;
    }
    {
        // The inner scope destroys the drawer while the context is still current, as its
        // destructor deletes GL objects.
        KindDrawer drawer;
        // The shared counter hands each index to one worker. With 3 kinds and 2 workers, the first
        // to finish takes index 2, and the indices 3 and 4 end the two loops.
        for (std::size_t i = next_++; i < kinds_.size() && !stop_; i = next_++) {
            drawer.Draw(kinds_[i]);
            // Set after Draw returns, even when it found no usable program, so such a kind does
            // not hold up the rest.
            drawn_[i] = true;
            ++done_;
        }
    }
    // Releases the context so that the destructor can delete it from another thread.
    SDL_GL_MakeCurrent(worker.window, nullptr);
    SDL_TLSCleanup();  // SDL keeps the current context per thread, and this thread is not its own
}

}  // namespace rf::gl_detail

namespace rf {

using namespace gl_detail;

// Meant to be called repeatedly, with warmUp set and the device's context current. Each call scans
// the whole list and skips what earlier calls took.
void GlRenderDevice::Impl::TakeWarmedKinds(double budgetMs) {
    // The device's own programs, for drawing warmed kinds on its context.
    class Programs final : public KindDrawer::DevicePrograms {
    public:
        explicit Programs(Impl& d) : d_(d) {}
        const Program& Mesh(unsigned key) override { return d_.MeshProgram(key); }
        const Program& Sky(unsigned key) override {
            // The gradient is tested first because it has a program of its own; for other keys the
            // two low bits are passed on separately, so key 3 sets both.
            return key == kSkyGradient ? d_.skyGradientProgram : d_.SkyProgram(key & 1u, key & 2u);
        }
        const Program& Billboard() override { return d_.billboardProgram; }
        const Program& Ui() override { return d_.uiProgram; }

    private:
        Impl& d_;
    };
    using clock = std::chrono::steady_clock;
    const auto start = clock::now();
    const std::vector<DrawKind>& list = warmUp->Kinds();
    // Later calls find the size unchanged and keep their marks.
    warmedTaken.resize(list.size(), false);
    bool all = true;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (warmedTaken[i]) continue;
        // A kind the frame drew already has its code; one not warmed yet waits.
        if (kindsSeen.count(list[i].Code())) {
            warmedTaken[i] = true;
            continue;
        }
        // The budget is checked before a draw, so the last one may overrun: with 2 ms and draws of
        // 1.5 ms, two run and end at 3 ms. The scan goes on afterwards, as kinds the frame has
        // drawn can still be marked at no cost.
        if (!warmUp->IsDone(i) ||
            std::chrono::duration<double, std::milli>(clock::now() - start).count() >= budgetMs) {
            all = false;
            continue;
        }
        if (!warmedDrawer)
            warmedDrawer = std::make_unique<KindDrawer>(std::make_unique<Programs>(*this));
        // Leaves its own viewport, program and texture bound, so whatever draws next must set
        // these itself.
        warmedDrawer->Draw(list[i]);
        warmedTaken[i] = true;
    }
    if (!all || !warmUp->Finished()) return;
    // Deletes GL objects of the device's context, which must therefore still be current. The list
    // reference above ends with the warm-up on the next line.
    warmedDrawer.reset();
    warmUp.reset();
    // The warm-up's threads and contexts leave freed memory in the allocator's arenas.
    malloc_trim(0);
}

}  // namespace rf
