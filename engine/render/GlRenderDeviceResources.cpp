/*
 * Creates, fills and deletes the GL objects the device draws with. Meshes and textures carry their
 * GPU copy in a slot of their own; BindMesh and BindTexture make it on first use and refill it
 * when the version differs. Interface images are cached in a map instead and dropped when no
 * longer drawn. Destructors of GPU copies only put their ids on the garbage list, which Collect
 * empties, so the GL deletions happen where the context is current. Init must succeed before
 * drawing, as it makes the shared buffers and fallback textures.
 */
#include "engine/render/GlRenderDeviceImpl.h"

#include <algorithm>
#include <cstring>

#include "engine/render/GlShaders.h"
#include "engine/render/GlWarmUp.h"

namespace rf {

using namespace gl_detail;

// Uploads an RGBA8 image (rows top-down) so that texture coordinate v = 0 is
// its bottom row; with `mipmaps` the smaller levels are made here. (The
// driver's own mipmap generation compiles a blit program on first use, which
// costs a software renderer a tenth of a second at start.)
void gl_detail::UploadImage(const Image& image, std::vector<std::uint8_t>& scratch, bool mipmaps) {
    int w = image.width, h = image.height;
    const std::size_t row = std::size_t(w) * 4;
    scratch.resize(row * h);
    for (int y = 0; y < h; ++y) {
        // GL takes the first row as the bottom one, so the rows are reversed: with h = 4, image
        // row 0 goes to row 3.
        std::memcpy(scratch.data() + row * (h - 1 - y), image.pixels.data() + row * y, row);
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, scratch.data());
    if (!mipmaps) {
        // Tells GL that level 0 is the only one, so the texture counts as complete without smaller
        // levels.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
        return;
    }
    std::vector<std::uint8_t> level = scratch, next;
    int lv = 0;
    while (w > 1 || h > 1) {
        // Sides halve rounding down but stop at 1, so 5 x 3 becomes 2 x 1 and then 1 x 1.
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
                        // The clamp takes effect once a side has shrunk to 1: the single row or
                        // column is then read twice, so there are still four samples.
                        const int sx = std::min(2 * x + dx, w - 1),
                                  sy = std::min(2 * y + dy, h - 1);
                        const std::uint8_t* p = &level[(std::size_t(sy) * w + sx) * 4];
                        // The weight is alpha + 1, so `count` cannot be 0 even for four clear
                        // pixels. One pixel with red 255 and alpha 255 among three clear black
                        // ones gives 65280 / 259 = 252, where a plain average would give 63.
                        for (int c = 0; c < 3; ++c) sum[c] += p[c] * (p[3] + 1);
                        sum[3] += p[3];
                        count += p[3] + 1;
                    }
                }
                std::uint8_t* o = &next[(std::size_t(y) * nw + x) * 4];
                for (int c = 0; c < 3; ++c) o[c] = std::uint8_t(sum[c] / count);
                // Alpha is a plain average, rounded by the + 2: one opaque pixel among three clear
                // ones gives (255 + 2) / 4 = 64.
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

Image gl_detail::SolidImage(int size, bool softDot) {
    if (softDot) return SoftDotImage(size);
    Image image;
    image.width = image.height = size;
    image.pixels.resize(std::size_t(size) * size * 4, 255);
    image.version = 1;
    return image;
}

// The order is fixed by what depends on what: GL objects go while the context is current, then the
// context, then its window, then SDL's video subsystem. This also runs for a device whose Init
// failed, hence the checks on the handles.
GlRenderDevice::Impl::~Impl() {
    warmUp.reset();
    if (context) {
        SDL_GL_MakeCurrent(window, context);
        warmedDrawer.reset();  // its GL objects, while the context is current
        // Objects that were never made have id 0, which the glDelete calls ignore.
        garbage->buffers.insert(garbage->buffers.end(),
                                {frameUbo, instanceVbo, billboardVbo, billboardIbo, uiVbo, uiIbo});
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
        // A mesh or texture may outlive the device. From here on its copy finds the weak pointer
        // expired and leaves its ids alone, since those objects go with the context.
        garbage.reset();
        SDL_GL_DeleteContext(context);
    }
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// The context must be current here. Clearing the lists afterwards keeps an id from being deleted
// twice, which could hit a newer object that was given the same number.
void GlRenderDevice::Impl::Collect() {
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

bool GlRenderDevice::Impl::Init(std::string* error) {
    // Only the programs without variants are built here; the mesh programs and the other sky
    // programs wait for their first draw. A failure returns before any buffer is made.
    if (!Link(billboardProgram, glsl::kBillboardVertex, glsl::kBillboardFragment, error) ||
        !Link(skyGradientProgram, glsl::kSkyVertex, glsl::kSkyGradientFragment, error) ||
        !Link(uiProgram, glsl::kUiVertex, glsl::kUiFragment, error)) {
        return false;
    }
    glGenBuffers(1, &frameUbo);
    glBindBuffer(GL_UNIFORM_BUFFER, frameUbo);
    // The storage is made once at full size, and SetFrameBlock only rewrites its contents.
    glBufferData(GL_UNIFORM_BUFFER, sizeof(FrameBlock), nullptr, GL_DYNAMIC_DRAW);
    // Index 0 must match the binding that Link gives the "Frame" block.
    glBindBufferBase(GL_UNIFORM_BUFFER, 0, frameUbo);
    glGenBuffers(1, &instanceVbo);

    glGenVertexArrays(1, &billboardVao);
    glGenBuffers(1, &billboardVbo);
    glGenBuffers(1, &billboardIbo);
    glBindVertexArray(billboardVao);
    glBindBuffer(GL_ARRAY_BUFFER, billboardVbo);
    // The vertex array remembers this index buffer, and each attribute pointer below remembers the
    // array buffer bound at the time. Drawing then only has to bind billboardVao, and refilling
    // the buffers does not disturb it.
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

GLuint GlRenderDevice::Impl::MakeTexture(const Image& image, bool mipmaps) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    UploadImage(image, scratch, mipmaps);
    SetTextureParameters(mipmaps, false, false);
    return id;
}

void gl_detail::SetUpMeshArrays(GLuint vao, GLuint vbo, GLuint ibo) {
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
    // Eight floats per vertex: position at 0, normal at 3, uv at 6. BindMesh has to write the same
    // layout.
    const GLsizei stride = 8 * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(6 * sizeof(float)));
    // A divisor of 1 moves these on once per instance instead of once per vertex. Their pointers
    // are left to PointInstanceAttributes, because the offset changes with each batch.
    for (GLuint i = 0; i < 8; ++i) {
        glEnableVertexAttribArray(kInstanceAttribute + i);
        glVertexAttribDivisor(kInstanceAttribute + i, 1);
    }
}

void gl_detail::SetTextureParameters(bool mipmaps, bool nearest, bool repeat) {
    const GLint mag = nearest ? GL_NEAREST : GL_LINEAR;
    // Only the minifying filter can use mipmaps. `mipmaps` should be what UploadImage was given,
    // or the filter would ask for levels that were not made.
    const GLint min =
        mipmaps ? (nearest ? GL_NEAREST_MIPMAP_NEAREST : GL_LINEAR_MIPMAP_LINEAR) : mag;
    const GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

unsigned gl_detail::TextureKind(const Texture& texture) {
    const Image& image = texture.GetImage();
    return TextureKindOf(image.width, image.height, texture.mipmaps,
                         texture.filter == TextureFilter::Nearest,
                         texture.wrap == TextureWrap::Repeat);
}

unsigned gl_detail::UiTextureKind(const Image* image) {
    // Matches UiTexture, which gives the white texture in the same cases.
    if (!image || !image->Valid()) return kWhiteTextureKind;
    return TextureKindOf(image->width, image->height, false, false, false);
}

// Binds a texture to unit 0, uploading it first when its pixels changed.
void GlRenderDevice::Impl::BindTexture(const Texture* texture, GLuint fallback) {
    glActiveTexture(GL_TEXTURE0);
    if (!texture || !texture->GetImage().Valid()) {
        glBindTexture(GL_TEXTURE_2D, fallback);
        return;
    }
    auto& slot = texture->DeviceData();
    auto* gl = dynamic_cast<GlTexture*>(slot.get());
    // The slot can be empty or hold a copy made by another device, whose ids mean nothing here.
    // Replacing it destroys the old copy, which hands its id to the garbage list of its own device
    // if that still lives.
    if (!gl || !gl->OwnedBy(garbage)) {
        slot = std::make_unique<GlTexture>(garbage);
        gl = static_cast<GlTexture*>(slot.get());
    }
    glBindTexture(GL_TEXTURE_2D, gl->id);
    if (gl->version != texture->GetImage().version) {
        UploadImage(texture->GetImage(), scratch, texture->mipmaps);
        SetTextureParameters(texture->mipmaps, texture->filter == TextureFilter::Nearest,
                             texture->wrap == TextureWrap::Repeat);
        gl->version = texture->GetImage().version;
    }
}

// Makes sure the mesh's GPU copy is current; returns it bound.
gl_detail::GlMesh* GlRenderDevice::Impl::BindMesh(const Mesh& mesh) {
    auto& slot = mesh.DeviceData();
    auto* gl = dynamic_cast<GlMesh*>(slot.get());
    if (!gl || !gl->OwnedBy(garbage)) {
        slot = std::make_unique<GlMesh>(garbage);
        gl = static_cast<GlMesh*>(slot.get());
        // This leaves the new vertex array bound, so both branches end with the mesh's array
        // current.
        SetUpMeshArrays(gl->vao, gl->vbo, gl->ibo);
    } else {
        glBindVertexArray(gl->vao);
    }
    if (gl->version != mesh.Version()) {
        const auto& positions = mesh.Vertices();
        const bool normals = mesh.HasNormals(), uvs = mesh.HasUVs();
        std::vector<float>& data = vertexScratch;
        // The zero fill stands in for normals and uvs the mesh lacks; it also clears what the
        // previous mesh left in the shared scratch vector.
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
        // The index buffer binding belongs to the current vertex array, so this relies on the
        // mesh's own being bound above.
        Upload(GL_ELEMENT_ARRAY_BUFFER, gl->ibo, gl->iboBytes, indices.data(),
               GLsizeiptr(indices.size() * sizeof(std::uint32_t)));
        gl->indexCount = GLsizei(indices.size());
        gl->version = mesh.Version();
    }
    return gl;
}

// Refills a buffer, reusing its storage when the new data fits.
void GlRenderDevice::Impl::Upload(GLenum target, GLuint buffer, GLsizeiptr& capacity,
                                  const void* data, GLsizeiptr bytes) {
    glBindBuffer(target, buffer);
    // Growing by at least half saves reallocations: with a capacity of 1000, 1100 bytes make it
    // 1500, and later data up to 1500 bytes reuses that storage. `capacity` must belong to this
    // same buffer, as it is the only record of its size.
    if (bytes > capacity) {
        capacity = std::max<GLsizeiptr>(bytes, capacity * 3 / 2);
        glBufferData(target, capacity, nullptr, GL_DYNAMIC_DRAW);
    }
    if (bytes > 0) glBufferSubData(target, 0, bytes, data);
}

GLuint GlRenderDevice::Impl::UiTexture(const std::shared_ptr<const Image>& image) {
    // The caller can bind the result without a check, since a missing or invalid image draws as
    // plain white.
    if (!image || !image->Valid()) return whiteTexture;
    UiImageEntry& entry = uiImages[image.get()];
    // Marks the image as drawn in this frame, which keeps ForgetUnusedUiImages from dropping it.
    entry.lastFrame = frame;
    if (entry.image != image) {
        entry.image = image;
        entry.version = 0;
    }
    if (!entry.texture) {
        glGenTextures(1, &entry.texture);
        glBindTexture(GL_TEXTURE_2D, entry.texture);
        // Filtering and wrapping are stored in the texture object, so setting them once, when it
        // is made, is enough.
        SetTextureParameters(false, false, false);
    }
    if (entry.version != image->version || entry.version == 0) {
        glBindTexture(GL_TEXTURE_2D, entry.texture);
        UploadImage(*image, scratch, false);
        entry.version = image->version == 0 ? ~std::uint64_t(0) : image->version;
    }
    return entry.texture;
}

void GlRenderDevice::Impl::ForgetUnusedUiImages() {
    for (auto it = uiImages.begin(); it != uiImages.end();) {
        // An image last drawn in frame 10 is kept through frame 12 and dropped in frame 13. Its
        // texture is deleted at the next Collect, and erasing the entry also releases its hold on
        // the image.
        if (frame - it->second.lastFrame > 2) {
            garbage->textures.push_back(it->second.texture);
            it = uiImages.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace rf
