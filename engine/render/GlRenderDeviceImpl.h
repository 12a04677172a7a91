#pragma once
// The inside of GlRenderDevice, shared by its files: GlRenderDevice.cpp (the device's frame),
// GlRenderDeviceWindow.cpp (window size and fullscreen), GlRenderDeviceResources.cpp (meshes,
// textures and buffers on the GPU), GlRenderDevicePrograms.cpp (shader programs and their
// variants) and GlRenderDeviceDraw.cpp (drawing a camera's view). Nothing else includes it.

#include <SDL.h>
#include <epoxy/gl.h>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/render/GlDrawKind.h"
#include "engine/render/GlRenderDevice.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"

namespace rf {

namespace gl_detail {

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

// The first instance attribute: the model matrix in 4..7, colour in 8, normal matrix in 9..11.
inline constexpr GLuint kInstanceAttribute = 4;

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

// The sky's gradient program among the sky keys of draw kinds.
inline constexpr unsigned kSkyGradient = 4;
// The texture kinds of the white and of the dot texture every device makes.
inline const unsigned kWhiteTextureKind = TextureKindOf(1, 1, false, false, false);
inline const unsigned kDotTextureKind = TextureKindOf(64, 64, true, false, false);

// The GL state of each pass, shared by the frame and the warm-up: opaque meshes (depth test and
// writes, back faces culled, no blending), then the sky in it (depth equal passes, no writes, no
// culling), blended meshes and billboards after it (blending, no depth writes), the interface
// last (no depth test, no culling, blending).
void SetOpaquePass();
void SetBlendedPass();
void SetSkyState();
void SetUiPass();
// Mixes by alpha, or adds.
void SetBlend(bool additive);
// A blended mesh's blending and culling (a sprite is drawn from both sides).
void SetMeshBlend(bool additive, bool sprite);
// Uses a mesh program and sets the values the general one reads.
void UseMeshProgram(const Program& program, bool lit, bool flat, float specular, float shininess,
                    bool additive, bool textured);
// Points the instance attributes of the bound mesh arrays at the instance buffer from `base`.
void PointInstanceAttributes(std::size_t base);
// Sets up a mesh's vertex arrays: position, normal, uv, then the instance attributes.
void SetUpMeshArrays(GLuint vao, GLuint vbo, GLuint ibo);
// Sets the bound texture's filtering and wrapping.
void SetTextureParameters(bool mipmaps, bool nearest, bool repeat);
// The kind of a texture, of an interface image (the white texture for none).
unsigned TextureKind(const Texture& texture);
unsigned UiTextureKind(const Image* image);
// The sky program's key and defines.
unsigned SkyKey(bool textured, bool screen);
std::string SkyDefines(unsigned key);

class WarmUp;
class KindDrawer;

// Compiles and links a program of the shared shader parts; `defines` (whole lines) go before
// the common part, to specialise it. False with `error` when it cannot be built.
bool Link(Program& program, const char* vertex, const char* fragment, std::string* error,
          const std::string& defines = {});
// The defines of a mesh program specialised to `key` (MeshFeature bits).
std::string MeshDefines(unsigned key);
// Uploads an RGBA8 image (rows top-down) to the bound texture so that texture coordinate v = 0
// is its bottom row; with `mipmaps` the smaller levels are made too.
void UploadImage(const Image& image, std::vector<std::uint8_t>& scratch, bool mipmaps);
// A white square, or a soft round dot, of `size` pixels.
Image SolidImage(int size, bool softDot);
// The usable area of the display the window opens on, less the window's frame.
glm::ivec2 UsableArea(SDL_Window* window);

}  // namespace gl_detail

// The window, its context and every GL object the device draws with.
struct GlRenderDevice::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    std::shared_ptr<gl_detail::Garbage> garbage = std::make_shared<gl_detail::Garbage>();
    FrameStats stats;
    BatchPlan plan;
    gl_detail::Program billboardProgram, uiProgram;
    // The sky drawn as a linear screen gradient, and the mesh and sky programs
    // specialised to the features of the draws seen so far (a failed one is kept
    // with id 0: the general program draws in its place). The general programs
    // are built only when a specialised one cannot be.
    gl_detail::Program skyGradientProgram;
    std::unordered_map<unsigned, gl_detail::Program> meshVariants;
    std::unordered_map<unsigned, gl_detail::Program> skyVariants;
    gl_detail::Program meshProgram, skyProgram;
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
    std::unordered_map<const Image*, gl_detail::UiImageEntry> uiImages;
    std::uint64_t frame = 0;
    std::vector<std::uint8_t> scratch;
    std::vector<float> vertexScratch;
    std::vector<gl_detail::BillboardVertex> billboardVertices;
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
    // The kinds of draw made so far, in the order first made.
    std::unordered_set<std::uint64_t> kindsSeen;
    std::vector<gl_detail::DrawKind> kinds;
    // Warms the driver for the listed kinds, while it runs; each warmed kind is then drawn once
    // on this context too (nothing reaching the screen), so that this context's programs take
    // the code from the driver's cache before the frame needs it.
    std::unique_ptr<gl_detail::WarmUp> warmUp;
    std::unique_ptr<gl_detail::KindDrawer> warmedDrawer;
    std::vector<bool> warmedTaken;

    // The warm-up (GlWarmUp.cpp): takes the kinds the warm-up has warmed so far onto this
    // context, for at most `budgetMs` (and lets the warm-up go once every kind is taken).
    void TakeWarmedKinds(double budgetMs);

    // Notes a draw's kind.
    void Note(const gl_detail::DrawKind& kind) {
        if (kindsSeen.insert(kind.Code()).second) kinds.push_back(kind);
    }

    // The window (GlRenderDeviceWindow.cpp).
    void FitFrame();
    void CoverDisplay(bool on);

    // GL objects (GlRenderDeviceResources.cpp).
    ~Impl();
    // Deletes what released resources left for this frame.
    void Collect();
    // Builds the programs, buffers and textures every frame uses; false with `error` if not.
    bool Init(std::string* error);
    GLuint MakeTexture(const Image& image, bool mipmaps);
    void BindTexture(const Texture* texture, GLuint fallback);
    gl_detail::GlMesh* BindMesh(const Mesh& mesh);
    static void Upload(GLenum target, GLuint buffer, GLsizeiptr& capacity, const void* data,
                       GLsizeiptr bytes);
    // The texture of an interface image, uploaded when new or changed.
    GLuint UiTexture(const std::shared_ptr<const Image>& image);
    // Lets go of the textures of interface images not drawn for two frames.
    void ForgetUnusedUiImages();

    // Programs (GlRenderDevicePrograms.cpp).
    static const gl_detail::Program& General(const char* name, gl_detail::Program& program,
                                             bool& tried, const char* vertex, const char* fragment);
    const gl_detail::Program& Variant(const char* name,
                                      std::unordered_map<unsigned, gl_detail::Program>& variants,
                                      unsigned key, const std::string& defines, const char* vertex,
                                      const char* fragment, gl_detail::Program& general,
                                      bool& generalTried);
    const gl_detail::Program& MeshProgram(unsigned key);
    const gl_detail::Program& SkyProgram(bool textured, bool screen);

    // Drawing a camera's view (GlRenderDeviceDraw.cpp).
    void ClearScreen();
    // Fills the per-camera uniform block and notes its light and fog features.
    void SetFrameBlock(const CameraView& camera, const RenderEnvironment& env);
    void DrawMeshBatch(const MeshBatch& batch);
    void DrawSky(const Material& sky);
    void DrawBillboards(const CameraView& camera, const RenderQueue& queue);
    // Grows the shared quad index buffer to hold `quads` quads.
    void EnsureQuadIndices(std::uint32_t quads);
};

}  // namespace rf
