#include "engine/render/GlRenderDevice.h"

#include <SDL.h>
#include <dlfcn.h>
#include <epoxy/gl.h>
#include <link.h>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/matrix.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numeric>
#include <unordered_map>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/FullscreenWay.h"
#include "engine/render/GlShaders.h"
#include "engine/render/Texture.h"

namespace rf {

namespace {

// GL objects released by resources whose device still lives; deleted at the
// next frame.
struct Garbage {
    std::vector<GLuint> buffers;
    std::vector<GLuint> arrays;
    std::vector<GLuint> textures;
};

class GlMesh final : public GpuResource {
public:
    explicit GlMesh(std::weak_ptr<Garbage> owner) : owner_(std::move(owner)) {
        glGenVertexArrays(1, &vao);
        glGenBuffers(1, &vbo);
        glGenBuffers(1, &ibo);
    }
    ~GlMesh() override {
        if (auto garbage = owner_.lock()) {
            garbage->buffers.insert(garbage->buffers.end(), {vbo, ibo});
            garbage->arrays.push_back(vao);
        }
    }
    bool OwnedBy(const std::shared_ptr<Garbage>& g) const { return owner_.lock() == g; }

    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizeiptr vboBytes = 0, iboBytes = 0;
    GLsizei indexCount = 0;
    std::uint64_t version = 0;

private:
    std::weak_ptr<Garbage> owner_;
};

class GlTexture final : public GpuResource {
public:
    explicit GlTexture(std::weak_ptr<Garbage> owner) : owner_(std::move(owner)) {
        glGenTextures(1, &id);
    }
    ~GlTexture() override {
        if (auto garbage = owner_.lock()) garbage->textures.push_back(id);
    }
    bool OwnedBy(const std::shared_ptr<Garbage>& g) const { return owner_.lock() == g; }

    GLuint id = 0;
    std::uint64_t version = 0;

private:
    std::weak_ptr<Garbage> owner_;
};

struct Program {
    GLuint id = 0;
    GLint texture = -1, shade = -1, additive = -1, textured = -1, skyTop = -1, skyBottom = -1,
          skyParams = -1, screen = -1;
};

// The per-camera uniform block; the layout matches "Frame" in the shaders
// (std140).
struct FrameBlock {
    glm::mat4 viewProj;
    glm::mat4 skyInverse;
    glm::vec4 cameraPos;
    glm::vec4 lightDir;
    glm::vec4 lightColor;
    glm::vec4 ambient;
    glm::vec4 fogColor;
    glm::vec4 fogParams;
};

struct BillboardVertex {
    glm::vec3 position;
    glm::vec2 uv;
    glm::vec4 color;
};

struct UiImageEntry {
    std::shared_ptr<const Image> image;  // held so the address is not reused while cached
    GLuint texture = 0;
    std::uint64_t version = 0;
    std::uint64_t lastFrame = 0;
};

GLuint Compile(GLenum type, const char* body, const std::string& defines, std::string* error) {
    const GLuint shader = glCreateShader(type);
    const char* sources[4] = {glsl::kVersion, defines.c_str(), glsl::kCommon, body};
    glShaderSource(shader, 4, sources, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        if (error) *error = std::string("shader compilation failed: ") + log;
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

// `defines` (whole lines) go before the common part, to specialise a program.
bool Link(Program& program, const char* vertex, const char* fragment, std::string* error,
          const std::string& defines = {}) {
    const GLuint vs = Compile(GL_VERTEX_SHADER, vertex, defines, error);
    if (!vs) return false;
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, fragment, defines, error);
    if (!fs) {
        glDeleteShader(vs);
        return false;
    }
    program.id = glCreateProgram();
    glAttachShader(program.id, vs);
    glAttachShader(program.id, fs);
    glLinkProgram(program.id);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program.id, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(program.id, sizeof log, nullptr, log);
        if (error) *error = std::string("shader link failed: ") + log;
        glDeleteProgram(program.id);
        program.id = 0;
        return false;
    }
    const GLuint block = glGetUniformBlockIndex(program.id, "Frame");
    if (block != GL_INVALID_INDEX) glUniformBlockBinding(program.id, block, 0);
    program.texture = glGetUniformLocation(program.id, "uTexture");
    program.shade = glGetUniformLocation(program.id, "uShade");
    program.additive = glGetUniformLocation(program.id, "uAdditive");
    program.textured = glGetUniformLocation(program.id, "uTextured");
    program.skyTop = glGetUniformLocation(program.id, "uSkyTop");
    program.skyBottom = glGetUniformLocation(program.id, "uSkyBottom");
    program.skyParams = glGetUniformLocation(program.id, "uSkyParams");
    program.screen = glGetUniformLocation(program.id, "uScreen");
    glUseProgram(program.id);
    if (program.texture >= 0) glUniform1i(program.texture, 0);
    return true;
}

// Uploads an RGBA8 image (rows top-down) so that texture coordinate v = 0 is
// its bottom row; with `mipmaps` the smaller levels are made here. (The
// driver's own mipmap generation compiles a blit program on first use, which
// costs a software renderer a tenth of a second at start.)
void UploadImage(const Image& image, std::vector<std::uint8_t>& scratch, bool mipmaps) {
    int w = image.width, h = image.height;
    const std::size_t row = std::size_t(w) * 4;
    scratch.resize(row * h);
    for (int y = 0; y < h; ++y) {
        std::memcpy(scratch.data() + row * (h - 1 - y), image.pixels.data() + row * y, row);
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, scratch.data());
    if (!mipmaps) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
        return;
    }
    std::vector<std::uint8_t> level = scratch, next;
    int lv = 0;
    while (w > 1 || h > 1) {
        const int nw = std::max(w / 2, 1), nh = std::max(h / 2, 1);
        next.assign(std::size_t(nw) * nh * 4, 0);
        for (int y = 0; y < nh; ++y) {
            for (int x = 0; x < nw; ++x) {
                // Alpha-weighted 2x2 average, so clear pixels do not tint their
                // neighbours.
                int sum[4] = {0, 0, 0, 0};
                int count = 0;
                for (int dy = 0; dy < 2; ++dy) {
                    for (int dx = 0; dx < 2; ++dx) {
                        const int sx = std::min(2 * x + dx, w - 1),
                                  sy = std::min(2 * y + dy, h - 1);
                        const std::uint8_t* p = &level[(std::size_t(sy) * w + sx) * 4];
                        for (int c = 0; c < 3; ++c) sum[c] += p[c] * (p[3] + 1);
                        sum[3] += p[3];
                        count += p[3] + 1;
                    }
                }
                std::uint8_t* o = &next[(std::size_t(y) * nw + x) * 4];
                for (int c = 0; c < 3; ++c) o[c] = std::uint8_t(sum[c] / count);
                o[3] = std::uint8_t((sum[3] + 2) / 4);
            }
        }
        level.swap(next);
        w = nw;
        h = nh;
        glTexImage2D(GL_TEXTURE_2D, ++lv, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     level.data());
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, lv);
}

Image SolidImage(int size, bool softDot) {
    if (softDot) return SoftDotImage(size);
    Image image;
    image.width = image.height = size;
    image.pixels.resize(std::size_t(size) * size * 4, 255);
    image.version = 1;
    return image;
}

constexpr GLuint kInstanceAttribute = 4;  // mat4 in 4..7, colour in 8, normal matrix in 9..11

// The GL driver keeps a few allocations until exit and is unloaded before the
// leak checker runs, which then cannot name them. Pinning the driver's
// libraries keeps their names, so the sanitizer suppressions of
// SanitizerSuppressions.cpp can match them. Only for sanitized builds.
void PinDriverLibraries() {
#if defined(__SANITIZE_ADDRESS__)
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void*) {
            const std::string_view name = info->dlpi_name ? info->dlpi_name : "";
            for (std::string_view part :
                 {"/dri/", "libEGL_mesa", "libGLX_mesa", "libglapi", "libLLVM", "libgallium"}) {
                if (name.find(part) != std::string_view::npos) {
                    dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
                    break;
                }
            }
            return 0;
        },
        nullptr);
#endif
}

}  // namespace

namespace {

constexpr const char* kFullscreenFailed = "Fullscreen switch failed: {0}";
constexpr const char* kFullscreenUnavailable =
    "Fullscreen is not available on the {0} video driver; the window stays as it is";
constexpr const char* kFullscreenCovers =
    "No window manager handles fullscreen: the window covers the display instead";

constexpr const char* kVariantFailed =
    "A specialised {0} program failed ({1}); drawing with the general one";
constexpr const char* kGeneralFailed = "The general {0} program failed too ({1}); not drawn";

// The features of one mesh draw that its program is specialised to (bits of a variant key).
enum MeshFeature : unsigned {
    kFeatureTextured = 1u << 0,
    kFeatureLit = 1u << 1,
    kFeatureFlat = 1u << 2,
    kFeatureLight = 1u << 3,
    kFeatureSpecular = 1u << 4,
    kFeatureAdditive = 1u << 5,
    kFeatureFogShift = 6,  // two bits: the fog mode (0 off, 1 linear, 2 exp, 3 exp2)
};

// The defines of a mesh program specialised to `key`.
std::string MeshDefines(unsigned key) {
    std::string out;
    auto flag = [&](const char* name, unsigned bit) {
        out += std::string("#define ") + name + ((key & bit) ? " true\n" : " false\n");
    };
    flag("TEXTURED", kFeatureTextured);
    flag("LIT", kFeatureLit);
    flag("FLAT", kFeatureFlat);
    flag("LIGHT", kFeatureLight);
    flag("SPECULAR", kFeatureSpecular);
    flag("ADDITIVE", kFeatureAdditive);
    out += "#define FOG_MODE " + std::to_string((key >> kFeatureFogShift) & 3u) + "\n";
    return out;
}

}  // namespace

glm::ivec2 FitWindowSize(glm::ivec2 wanted, glm::ivec2 usable) {
    wanted = glm::max(wanted, glm::ivec2(1));
    if (usable.x <= 0 || usable.y <= 0) return wanted;
    const int g = std::gcd(wanted.x, wanted.y);
    const glm::ivec2 unit = wanted / g;
    const int k = std::min(usable.x / unit.x, usable.y / unit.y);
    if (k >= 1) return unit * k;
    // An aspect too odd for whole steps (or a tiny display): scale and round down.
    const double scale = std::min(double(usable.x) / wanted.x, double(usable.y) / wanted.y);
    return glm::max(glm::ivec2(int(wanted.x * scale), int(wanted.y * scale)), glm::ivec2(1));
}

namespace {

// The usable area of the display the window opens on, less the window's frame where the window
// manager reports one (nothing before the window exists, and nothing under Xvfb or offscreen).
glm::ivec2 UsableArea(SDL_Window* window) {
    const int display = window ? std::max(SDL_GetWindowDisplayIndex(window), 0) : 0;
    SDL_Rect area{};
    if (SDL_GetDisplayUsableBounds(display, &area) != 0) return {0, 0};
    int top = 0, left = 0, bottom = 0, right = 0;
    if (window && SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right) != 0)
        top = left = bottom = right = 0;
    return {area.w - left - right, area.h - top - bottom};
}

}  // namespace

struct GlRenderDevice::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    std::shared_ptr<Garbage> garbage = std::make_shared<Garbage>();
    FrameStats stats;
    BatchPlan plan;
    Program billboardProgram, uiProgram;
    // The sky drawn as a linear screen gradient, and the mesh and sky programs
    // specialised to the features of the draws seen so far (a failed one is kept
    // with id 0: the general program draws in its place). The general programs
    // are built only when a specialised one cannot be.
    Program skyGradientProgram;
    std::unordered_map<unsigned, Program> meshVariants;
    std::unordered_map<unsigned, Program> skyVariants;
    Program meshProgram, skyProgram;
    bool meshProgramTried = false, skyProgramTried = false;
    unsigned frameFeatures = 0;  // the light and fog bits of the camera being drawn
    GLuint frameUbo = 0;
    GLuint instanceVbo = 0;
    GLsizeiptr instanceBytes = 0;
    GLuint billboardVao = 0, billboardVbo = 0, billboardIbo = 0;
    GLsizeiptr billboardBytes = 0;
    std::uint32_t billboardQuadCapacity = 0;
    GLuint uiVao = 0, uiVbo = 0, uiIbo = 0;
    GLsizeiptr uiVboBytes = 0, uiIboBytes = 0;
    GLuint skyVao = 0;
    GLuint whiteTexture = 0, dotTexture = 0;
    std::unordered_map<const Image*, UiImageEntry> uiImages;
    std::uint64_t frame = 0;
    std::vector<std::uint8_t> scratch;
    std::vector<float> vertexScratch;
    std::vector<BillboardVertex> billboardVertices;
    bool fullscreen = false;
    // Fullscreen by covering the display: the window's place and size to return to.
    bool covering = false;
    SDL_Rect windowed{};
    bool screenCleared = false;
    // The window still has to make room for its frame, which the window manager reports a little
    // after the window shows (frameChecks: the window events left to wait for it).
    glm::ivec2 fitSize{0};
    int frameChecks = 0;
    GLsync lastFrameDone = nullptr;

    // Shrinks the window so that it fits with its frame, once the frame is known.
    void FitFrame() {
        if (frameChecks <= 0 || fullscreen) return;
        --frameChecks;
        int top = 0, left = 0, bottom = 0, right = 0;
        if (SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right) != 0 ||
            top + left + bottom + right == 0)
            return;
        frameChecks = 0;
        const glm::ivec2 framed = FitWindowSize(fitSize, UsableArea(window));
        if (framed == fitSize) return;
        SDL_SetWindowSize(window, framed.x, framed.y);
        SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    }

    // Moves the window over its display's bounds, without a border, or puts it back. Without a
    // window manager the X server carries these out as asked.
    void CoverDisplay(bool on) {
        if (on == covering) return;
        if (on) {
            SDL_GetWindowPosition(window, &windowed.x, &windowed.y);
            SDL_GetWindowSize(window, &windowed.w, &windowed.h);
            SDL_Rect bounds{};
            if (SDL_GetDisplayBounds(std::max(SDL_GetWindowDisplayIndex(window), 0), &bounds) != 0)
                return;
            SDL_SetWindowBordered(window, SDL_FALSE);
            SDL_SetWindowPosition(window, bounds.x, bounds.y);
            SDL_SetWindowSize(window, bounds.w, bounds.h);
            SDL_RaiseWindow(window);
        } else {
            SDL_SetWindowBordered(window, SDL_TRUE);
            SDL_SetWindowSize(window, windowed.w, windowed.h);
            SDL_SetWindowPosition(window, windowed.x, windowed.y);
        }
        covering = on;
    }

    // Clears the whole drawing area to black (where no camera clears it).
    void ClearScreen() {
        glDisable(GL_SCISSOR_TEST);
        int w = 0, h = 0;
        SDL_GL_GetDrawableSize(window, &w, &h);
        glViewport(0, 0, w, h);
        glDepthMask(GL_TRUE);
        glClearColor(0.f, 0.f, 0.f, 1.f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        screenCleared = true;
    }

    ~Impl() {
        if (context) {
            SDL_GL_MakeCurrent(window, context);
            garbage->buffers.insert(garbage->buffers.end(), {frameUbo, instanceVbo, billboardVbo,
                                                             billboardIbo, uiVbo, uiIbo});
            garbage->arrays.insert(garbage->arrays.end(), {billboardVao, uiVao, skyVao});
            garbage->textures.insert(garbage->textures.end(), {whiteTexture, dotTexture});
            for (auto& [image, entry] : uiImages) garbage->textures.push_back(entry.texture);
            uiImages.clear();
            Collect();
            if (lastFrameDone) glDeleteSync(lastFrameDone);
            for (Program* p :
                 {&meshProgram, &billboardProgram, &skyProgram, &uiProgram, &skyGradientProgram}) {
                if (p->id) glDeleteProgram(p->id);
            }
            for (auto* variants : {&meshVariants, &skyVariants}) {
                for (auto& [key, p] : *variants) {
                    if (p.id) glDeleteProgram(p.id);
                }
            }
            garbage.reset();
            SDL_GL_DeleteContext(context);
        }
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    void Collect() {
        if (!garbage->buffers.empty()) {
            glDeleteBuffers(GLsizei(garbage->buffers.size()), garbage->buffers.data());
        }
        if (!garbage->arrays.empty()) {
            glDeleteVertexArrays(GLsizei(garbage->arrays.size()), garbage->arrays.data());
        }
        if (!garbage->textures.empty()) {
            glDeleteTextures(GLsizei(garbage->textures.size()), garbage->textures.data());
        }
        garbage->buffers.clear();
        garbage->arrays.clear();
        garbage->textures.clear();
    }

    bool Init(std::string* error) {
        if (!Link(billboardProgram, glsl::kBillboardVertex, glsl::kBillboardFragment, error) ||
            !Link(skyGradientProgram, glsl::kSkyVertex, glsl::kSkyGradientFragment, error) ||
            !Link(uiProgram, glsl::kUiVertex, glsl::kUiFragment, error)) {
            return false;
        }
        glGenBuffers(1, &frameUbo);
        glBindBuffer(GL_UNIFORM_BUFFER, frameUbo);
        glBufferData(GL_UNIFORM_BUFFER, sizeof(FrameBlock), nullptr, GL_DYNAMIC_DRAW);
        glBindBufferBase(GL_UNIFORM_BUFFER, 0, frameUbo);
        glGenBuffers(1, &instanceVbo);

        glGenVertexArrays(1, &billboardVao);
        glGenBuffers(1, &billboardVbo);
        glGenBuffers(1, &billboardIbo);
        glBindVertexArray(billboardVao);
        glBindBuffer(GL_ARRAY_BUFFER, billboardVbo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, billboardIbo);
        const GLsizei stride = sizeof(BillboardVertex);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(BillboardVertex, uv)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(BillboardVertex, color)));

        glGenVertexArrays(1, &uiVao);
        glGenBuffers(1, &uiVbo);
        glGenBuffers(1, &uiIbo);
        glBindVertexArray(uiVao);
        glBindBuffer(GL_ARRAY_BUFFER, uiVbo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, uiIbo);
        const GLsizei uiStride = sizeof(UiVertex);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, uiStride, nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, uiStride,
                              reinterpret_cast<void*>(offsetof(UiVertex, uv)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, uiStride,
                              reinterpret_cast<void*>(offsetof(UiVertex, color)));

        glGenVertexArrays(1, &skyVao);
        glBindVertexArray(0);

        whiteTexture = MakeTexture(SolidImage(1, false), false);
        dotTexture = MakeTexture(SolidImage(64, true), true);
        return true;
    }

    GLuint MakeTexture(const Image& image, bool mipmaps) {
        GLuint id = 0;
        glGenTextures(1, &id);
        glBindTexture(GL_TEXTURE_2D, id);
        UploadImage(image, scratch, mipmaps);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                        mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        return id;
    }

    // Binds a texture to unit 0, uploading it first when its pixels changed.
    void BindTexture(const Texture* texture, GLuint fallback) {
        glActiveTexture(GL_TEXTURE0);
        if (!texture || !texture->GetImage().Valid()) {
            glBindTexture(GL_TEXTURE_2D, fallback);
            return;
        }
        auto& slot = texture->DeviceData();
        auto* gl = dynamic_cast<GlTexture*>(slot.get());
        if (!gl || !gl->OwnedBy(garbage)) {
            slot = std::make_unique<GlTexture>(garbage);
            gl = static_cast<GlTexture*>(slot.get());
        }
        glBindTexture(GL_TEXTURE_2D, gl->id);
        if (gl->version != texture->GetImage().version) {
            UploadImage(texture->GetImage(), scratch, texture->mipmaps);
            const bool nearest = texture->filter == TextureFilter::Nearest;
            const GLint mag = nearest ? GL_NEAREST : GL_LINEAR;
            const GLint min = texture->mipmaps
                                  ? (nearest ? GL_NEAREST_MIPMAP_NEAREST : GL_LINEAR_MIPMAP_LINEAR)
                                  : mag;
            const GLint wrap = texture->wrap == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
            gl->version = texture->GetImage().version;
        }
    }

    // Makes sure the mesh's GPU copy is current; returns it bound.
    GlMesh* BindMesh(const Mesh& mesh) {
        auto& slot = mesh.DeviceData();
        auto* gl = dynamic_cast<GlMesh*>(slot.get());
        if (!gl || !gl->OwnedBy(garbage)) {
            slot = std::make_unique<GlMesh>(garbage);
            gl = static_cast<GlMesh*>(slot.get());
            glBindVertexArray(gl->vao);
            glBindBuffer(GL_ARRAY_BUFFER, gl->vbo);
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gl->ibo);
            const GLsizei stride = 8 * sizeof(float);
            glEnableVertexAttribArray(0);
            glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
            glEnableVertexAttribArray(1);
            glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<void*>(3 * sizeof(float)));
            glEnableVertexAttribArray(2);
            glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<void*>(6 * sizeof(float)));
            for (GLuint i = 0; i < 8; ++i) {
                glEnableVertexAttribArray(kInstanceAttribute + i);
                glVertexAttribDivisor(kInstanceAttribute + i, 1);
            }
        } else {
            glBindVertexArray(gl->vao);
        }
        if (gl->version != mesh.Version()) {
            const auto& positions = mesh.Vertices();
            const bool normals = mesh.HasNormals(), uvs = mesh.HasUVs();
            std::vector<float>& data = vertexScratch;
            data.assign(positions.size() * 8, 0.f);
            for (std::size_t i = 0; i < positions.size(); ++i) {
                float* v = data.data() + i * 8;
                v[0] = positions[i].x;
                v[1] = positions[i].y;
                v[2] = positions[i].z;
                if (normals) {
                    v[3] = mesh.Normals()[i].x;
                    v[4] = mesh.Normals()[i].y;
                    v[5] = mesh.Normals()[i].z;
                }
                if (uvs) {
                    v[6] = mesh.UVs()[i].x;
                    v[7] = mesh.UVs()[i].y;
                }
            }
            Upload(GL_ARRAY_BUFFER, gl->vbo, gl->vboBytes, data.data(),
                   GLsizeiptr(data.size() * sizeof(float)));
            const auto& indices = mesh.Triangles();
            Upload(GL_ELEMENT_ARRAY_BUFFER, gl->ibo, gl->iboBytes, indices.data(),
                   GLsizeiptr(indices.size() * sizeof(std::uint32_t)));
            gl->indexCount = GLsizei(indices.size());
            gl->version = mesh.Version();
        }
        return gl;
    }

    // Refills a buffer, reusing its storage when the new data fits.
    static void Upload(GLenum target, GLuint buffer, GLsizeiptr& capacity, const void* data,
                       GLsizeiptr bytes) {
        glBindBuffer(target, buffer);
        if (bytes > capacity) {
            capacity = std::max<GLsizeiptr>(bytes, capacity * 3 / 2);
            glBufferData(target, capacity, nullptr, GL_DYNAMIC_DRAW);
        }
        if (bytes > 0) glBufferSubData(target, 0, bytes, data);
    }

    void SetFrameBlock(const CameraView& camera, const RenderEnvironment& env) {
        FrameBlock block;
        block.viewProj = camera.projection * camera.view;
        block.skyInverse = glm::inverse(camera.projection * glm::mat4(glm::mat3(camera.view)));
        block.cameraPos = glm::vec4(camera.position, 1.f);
        if (env.hasLight) {
            const glm::vec3 d = glm::length(env.light.direction) > 0.f
                                    ? glm::normalize(env.light.direction)
                                    : glm::vec3(0.f, -1.f, 0.f);
            block.lightDir = glm::vec4(-d, 1.f);
            block.lightColor = glm::vec4(env.light.color * env.light.intensity, 1.f);
        } else {
            block.lightDir = glm::vec4(0.f);
            block.lightColor = glm::vec4(0.f);
        }
        block.ambient = glm::vec4(env.ambient, 1.f);
        block.fogColor = env.fog.color;
        block.fogParams = glm::vec4(env.fog.enabled ? float(int(env.fog.mode)) : 0.f,
                                    env.fog.startDistance, env.fog.endDistance, env.fog.density);
        // The same decisions the general program takes from the block.
        const int fogMode = std::clamp(int(block.fogParams.x + 0.5f), 0, 3);
        frameFeatures = (block.lightDir.w > 0.5f ? kFeatureLight : 0u) |
                        (unsigned(fogMode) << kFeatureFogShift);
        glBindBuffer(GL_UNIFORM_BUFFER, frameUbo);
        glBufferSubData(GL_UNIFORM_BUFFER, 0, sizeof block, &block);
    }

    // A general program, built on first use (id 0 if it cannot be).
    static const Program& General(const char* name, Program& program, bool& tried,
                                  const char* vertex, const char* fragment) {
        if (!tried) {
            tried = true;
            std::string error;
            if (!Link(program, vertex, fragment, &error)) Log::Error(kGeneralFailed, name, error);
        }
        return program;
    }

    // The program of `variants` specialised to `key` by `defines`, compiled on
    // first use; the general one when the specialised one cannot be built.
    const Program& Variant(const char* name, std::unordered_map<unsigned, Program>& variants,
                           unsigned key, const std::string& defines, const char* vertex,
                           const char* fragment, Program& general, bool& generalTried) {
        auto [it, fresh] = variants.try_emplace(key);
        if (fresh) {
            std::string error;
            if (!Link(it->second, vertex, fragment, &error, defines)) {
                Log::Error(kVariantFailed, name, error);
            }
        }
        return it->second.id ? it->second : General(name, general, generalTried, vertex, fragment);
    }

    const Program& MeshProgram(unsigned key) {
        return Variant("mesh", meshVariants, key, MeshDefines(key), glsl::kMeshVertex,
                       glsl::kMeshFragment, meshProgram, meshProgramTried);
    }

    // The sky program for a textured sky or a gradient by height or by screen row.
    const Program& SkyProgram(bool textured, bool screen) {
        const unsigned key = (textured ? 1u : 0u) | (screen ? 2u : 0u);
        const std::string defines = std::string("#define SKY_TEXTURED ") +
                                    (textured ? "true" : "false") + "\n#define SKY_SCREEN " +
                                    (screen ? "true" : "false") + "\n";
        return Variant("sky", skyVariants, key, defines, glsl::kSkyVertex, glsl::kSkyFragment,
                       skyProgram, skyProgramTried);
    }

    void DrawMeshBatch(const MeshBatch& batch) {
        const Material& m = *batch.material;
        GlMesh* gl = BindMesh(*batch.mesh);
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
        const GLsizei stride = sizeof(InstanceData);
        const std::size_t base = std::size_t(batch.firstInstance) * stride;
        for (GLuint i = 0; i < 4; ++i) {
            glVertexAttribPointer(kInstanceAttribute + i, 4, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<void*>(base + i * sizeof(glm::vec4)));
        }
        glVertexAttribPointer(kInstanceAttribute + 4, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(base + offsetof(InstanceData, color)));
        for (GLuint i = 0; i < 3; ++i) {
            glVertexAttribPointer(kInstanceAttribute + 5 + i, 3, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<void*>(base + offsetof(InstanceData, normal) +
                                                          i * sizeof(glm::vec4)));
        }
        const bool lit = m.Shader() == ShaderKind::Lit || m.Shader() == ShaderKind::Transparent;
        const Material::Look& look = m.Resolved();
        const bool flat = !batch.mesh->HasNormals() || look.flat;
        const bool additive = look.additive;
        const bool textured = batch.texture && batch.texture->GetImage().Valid();
        unsigned key = (textured ? kFeatureTextured : 0u) | (additive ? kFeatureAdditive : 0u) |
                       (frameFeatures & ~kFeatureLight);
        if (lit) {
            key |= kFeatureLit | (flat ? kFeatureFlat : 0u) | (frameFeatures & kFeatureLight);
            if ((frameFeatures & kFeatureLight) && look.specular > 0.f) key |= kFeatureSpecular;
        }
        const Program& program = MeshProgram(key);
        if (!program.id) return;
        glUseProgram(program.id);
        glUniform4f(program.shade, lit ? 1.f : 0.f, flat ? 1.f : 0.f, look.specular,
                    std::max(look.shininess, 1.f));
        glUniform1f(program.additive, additive ? 1.f : 0.f);
        glUniform1f(program.textured, textured ? 1.f : 0.f);
        BindTexture(batch.texture, whiteTexture);
        if (batch.blended) {
            glBlendFuncSeparate(GL_SRC_ALPHA, additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA, GL_ONE,
                                GL_ONE_MINUS_SRC_ALPHA);
            if (m.Shader() == ShaderKind::Sprite) {
                glDisable(GL_CULL_FACE);
            } else {
                glEnable(GL_CULL_FACE);
            }
        }
        glDrawElementsInstanced(GL_TRIANGLES, gl->indexCount, GL_UNSIGNED_INT, nullptr,
                                GLsizei(batch.instanceCount));
        stats.drawCalls++;
        stats.instances += int(batch.instanceCount);
        stats.triangles += std::int64_t(gl->indexCount / 3) * batch.instanceCount;
    }

    void DrawSky(const Material& sky) {
        const Texture* texture = sky.MainTexture().get();
        const bool textured = texture && texture->GetImage().Valid();
        const float exponent = sky.GetFloat(MaterialProperty::kExponent, 1.f);
        const bool screen = sky.GetFloat("_ScreenSpace") > 0.5f;
        // A linear screen gradient is exactly what the vertices' colours
        // interpolate to.
        const Program& program = !textured && screen && exponent == 1.f
                                     ? skyGradientProgram
                                     : SkyProgram(textured, screen);
        if (!program.id) return;
        glUseProgram(program.id);
        const glm::vec4 top = sky.MainColor();
        glUniform4fv(program.skyTop, 1, glm::value_ptr(top));
        const glm::vec4 bottom = sky.GetColor(MaterialProperty::kBottomColor, top);
        glUniform4fv(program.skyBottom, 1, glm::value_ptr(bottom));
        glUniform4f(program.skyParams, textured ? 1.f : 0.f,
                    glm::radians(sky.GetFloat(MaterialProperty::kRotation)), exponent,
                    screen ? 1.f : 0.f);
        BindTexture(texture, whiteTexture);
        glDepthFunc(GL_LEQUAL);
        glDepthMask(GL_FALSE);
        glDisable(GL_CULL_FACE);
        glBindVertexArray(skyVao);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        glDepthFunc(GL_LESS);
        stats.drawCalls++;
        stats.triangles += 1;
    }

    void DrawBillboards(const CameraView& camera, const RenderQueue& queue) {
        if (plan.billboards.empty()) return;
        const glm::mat4 toWorld = glm::inverse(camera.view);
        const glm::vec3 right = glm::normalize(glm::vec3(toWorld[0]));
        const glm::vec3 up = glm::normalize(glm::vec3(toWorld[1]));
        glUseProgram(billboardProgram.id);
        glBindVertexArray(billboardVao);
        glDisable(GL_CULL_FACE);
        for (const BillboardBatch& batch : plan.billboards) {
            billboardVertices.clear();
            billboardVertices.reserve(std::size_t(batch.particleCount) * 4);
            for (std::uint32_t g : batch.groups) {
                const BillboardGroup& group = queue.BillboardGroups()[g];
                const glm::vec4 tint = group.material->MainColor();
                for (std::uint32_t i = 0; i < group.count; ++i) {
                    const BillboardParticle& p = queue.Billboards()[group.first + i];
                    const float angle = glm::radians(p.rotation);
                    const float c = std::cos(angle) * p.size * 0.5f;
                    const float s = std::sin(angle) * p.size * 0.5f;
                    const glm::vec3 ax = right * c + up * s;
                    const glm::vec3 ay = up * c - right * s;
                    const glm::vec4 color = p.color * tint;
                    billboardVertices.push_back({p.position - ax - ay, {0, 0}, color});
                    billboardVertices.push_back({p.position + ax - ay, {1, 0}, color});
                    billboardVertices.push_back({p.position + ax + ay, {1, 1}, color});
                    billboardVertices.push_back({p.position - ax + ay, {0, 1}, color});
                }
            }
            const std::uint32_t quads = std::uint32_t(billboardVertices.size() / 4);
            if (quads == 0) continue;
            EnsureQuadIndices(quads);
            Upload(GL_ARRAY_BUFFER, billboardVbo, billboardBytes, billboardVertices.data(),
                   GLsizeiptr(billboardVertices.size() * sizeof(BillboardVertex)));
            const bool additive = batch.material->Resolved().additive;
            glUniform1f(billboardProgram.additive, additive ? 1.f : 0.f);
            glBlendFuncSeparate(GL_SRC_ALPHA, additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA, GL_ONE,
                                GL_ONE_MINUS_SRC_ALPHA);
            BindTexture(batch.material->MainTexture().get(), dotTexture);
            glDrawElements(GL_TRIANGLES, GLsizei(quads * 6), GL_UNSIGNED_INT, nullptr);
            stats.drawCalls++;
            stats.triangles += std::int64_t(quads) * 2;
        }
    }

    void EnsureQuadIndices(std::uint32_t quads) {
        if (quads <= billboardQuadCapacity) return;
        billboardQuadCapacity = std::max(quads, billboardQuadCapacity * 2);
        std::vector<std::uint32_t> indices;
        indices.reserve(std::size_t(billboardQuadCapacity) * 6);
        for (std::uint32_t q = 0; q < billboardQuadCapacity; ++q) {
            const std::uint32_t b = q * 4;
            indices.insert(indices.end(), {b, b + 2, b + 1, b, b + 3, b + 2});
        }
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, billboardIbo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(std::uint32_t)),
                     indices.data(), GL_DYNAMIC_DRAW);
    }

    GLuint UiTexture(const std::shared_ptr<const Image>& image) {
        if (!image || !image->Valid()) return whiteTexture;
        UiImageEntry& entry = uiImages[image.get()];
        entry.lastFrame = frame;
        if (entry.image != image) {
            entry.image = image;
            entry.version = 0;
        }
        if (!entry.texture) {
            glGenTextures(1, &entry.texture);
            glBindTexture(GL_TEXTURE_2D, entry.texture);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        }
        if (entry.version != image->version || entry.version == 0) {
            glBindTexture(GL_TEXTURE_2D, entry.texture);
            UploadImage(*image, scratch, false);
            entry.version = image->version == 0 ? ~std::uint64_t(0) : image->version;
        }
        return entry.texture;
    }

    void ForgetUnusedUiImages() {
        for (auto it = uiImages.begin(); it != uiImages.end();) {
            if (frame - it->second.lastFrame > 2) {
                garbage->textures.push_back(it->second.texture);
                it = uiImages.erase(it);
            } else {
                ++it;
            }
        }
    }
};

GlRenderDevice::GlRenderDevice(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

GlRenderDevice::~GlRenderDevice() = default;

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
    PinDriverLibraries();
    SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
    std::string why;
    if (!impl->Init(&why)) return fail(why);
    std::unique_ptr<GlRenderDevice> device(new GlRenderDevice(std::move(impl)));
    // The window opens as a window and then switches, the same way a key press does, so that a
    // display without a window manager gets a window that really covers it.
    if (options.fullscreen) device->SetFullscreen(true);
    return device;
}

glm::ivec2 GlRenderDevice::DrawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(impl_->window, &w, &h);
    return {w, h};
}

void GlRenderDevice::BeginFrame() {
    Impl& d = *impl_;
    SDL_GL_MakeCurrent(d.window, d.context);
    d.frame++;
    d.stats = {};
    d.ForgetUnusedUiImages();
    d.Collect();
    d.screenCleared = false;
}

void GlRenderDevice::DrawView(const CameraView& camera, const RenderEnvironment& environment,
                              const RenderQueue& queue) {
    Impl& d = *impl_;
    d.stats.cameras++;
    const glm::ivec2 size = DrawableSize();
    const glm::vec4 rect =
        glm::vec4(camera.viewport.x * float(size.x), camera.viewport.y * float(size.y),
                  camera.viewport.z * float(size.x), camera.viewport.w * float(size.y));
    const GLint x = GLint(std::lround(rect.x)), y = GLint(std::lround(rect.y));
    const GLsizei w = GLsizei(std::lround(rect.z)), h = GLsizei(std::lround(rect.w));
    if (w <= 0 || h <= 0) return;
    const bool fullScreen = x == 0 && y == 0 && w == size.x && h == size.y;
    const bool clearsColor =
        camera.clear == ClearMode::Sky || camera.clear == ClearMode::SolidColor;
    if (!d.screenCleared && !(fullScreen && clearsColor)) d.ClearScreen();
    d.screenCleared = true;
    glViewport(x, y, w, h);
    glScissor(x, y, w, h);
    glEnable(GL_SCISSOR_TEST);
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

    PlanBatches(queue, camera, environment, d.plan);
    d.SetFrameBlock(camera, environment);
    Impl::Upload(GL_ARRAY_BUFFER, d.instanceVbo, d.instanceBytes, d.plan.instances.data(),
                 GLsizeiptr(d.plan.instances.size() * sizeof(InstanceData)));

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    glEnable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    for (const MeshBatch& batch : d.plan.opaque) d.DrawMeshBatch(batch);
    if (d.plan.drawSky) d.DrawSky(*environment.sky);

    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    for (const MeshBatch& batch : d.plan.blended) d.DrawMeshBatch(batch);
    d.DrawBillboards(camera, queue);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

void GlRenderDevice::DrawUi(const UiDrawList& list) {
    Impl& d = *impl_;
    if (list.Empty()) return;
    if (!d.screenCleared) d.ClearScreen();
    const glm::ivec2 size = DrawableSize();
    glViewport(0, 0, size.x, size.y);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(d.uiProgram.id);
    glUniform2f(d.uiProgram.screen, float(std::max(size.x, 1)), float(std::max(size.y, 1)));
    glBindVertexArray(d.uiVao);
    Impl::Upload(GL_ARRAY_BUFFER, d.uiVbo, d.uiVboBytes, list.Vertices().data(),
                 GLsizeiptr(list.Vertices().size() * sizeof(UiVertex)));
    Impl::Upload(GL_ELEMENT_ARRAY_BUFFER, d.uiIbo, d.uiIboBytes, list.Indices().data(),
                 GLsizeiptr(list.Indices().size() * sizeof(std::uint32_t)));
    glActiveTexture(GL_TEXTURE0);
    for (const UiDrawCommand& command : list.Commands()) {
        if (command.clip.enabled) {
            if (command.clip.width <= 0.f || command.clip.height <= 0.f) continue;
            glEnable(GL_SCISSOR_TEST);
            glScissor(GLint(std::floor(command.clip.x)), GLint(std::floor(command.clip.y)),
                      GLsizei(std::ceil(command.clip.width)),
                      GLsizei(std::ceil(command.clip.height)));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        glBindTexture(GL_TEXTURE_2D, d.UiTexture(command.image));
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

bool GlRenderDevice::Capture(CapturedFrame& out) {
    if (!impl_->screenCleared) impl_->ClearScreen();
    const glm::ivec2 size = DrawableSize();
    if (size.x <= 0 || size.y <= 0) return false;
    glFinish();
    while (glGetError() != GL_NO_ERROR) {
    }
    out.width = size.x;
    out.height = size.y;
    const std::size_t row = std::size_t(size.x) * 3;
    std::vector<std::uint8_t>& bottomUp = impl_->scratch;
    bottomUp.resize(row * size.y);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size.x, size.y, GL_RGB, GL_UNSIGNED_BYTE, bottomUp.data());
    out.rgb.resize(row * size.y);
    for (int y = 0; y < size.y; ++y) {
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

bool GlRenderDevice::SetFullscreen(bool fullscreen) {
    Impl& d = *impl_;
    if (fullscreen == d.fullscreen) return true;
    // Leaving goes back the way it came in, whatever the window system says now.
    FullscreenWay way = FullscreenWay::WindowSystem;
    if (fullscreen) {
        way = FullscreenWayFor(d.window);
    } else if (d.covering) {
        way = FullscreenWay::CoverDisplay;
    }
    switch (way) {
        case FullscreenWay::Unavailable:
            Log::Info(kFullscreenUnavailable, VideoDriverName());
            return false;
        case FullscreenWay::CoverDisplay:
            if (fullscreen) Log::Info(kFullscreenCovers);
            d.CoverDisplay(fullscreen);
            if (d.covering != fullscreen) return false;
            break;
        case FullscreenWay::WindowSystem:
            if (SDL_SetWindowFullscreen(d.window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) !=
                0) {
                Log::Warning(kFullscreenFailed, SDL_GetError());
                return false;
            }
            break;
    }
    d.fullscreen = fullscreen;
    return true;
}

bool GlRenderDevice::IsFullscreen() const {
    return impl_->fullscreen;
}

void GlRenderDevice::HandleEvent(const SDL_Event& event) {
    if (event.type == SDL_WINDOWEVENT) impl_->FitFrame();
}

std::string GlRenderDevice::RendererName() const {
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return name ? name : "";
}

}  // namespace rf
