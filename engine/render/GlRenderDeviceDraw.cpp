/*
 * Draws one camera's view with OpenGL: it fills the per-camera uniform block, draws mesh batches,
 * the sky and camera-facing particle quads, and holds the GL state of the passes. SetFrameBlock
 * has to run before a camera's meshes, because it leaves in frameFeatures the light and fog bits
 * from which DrawMeshBatch builds its program key. The state functions set only part of the GL
 * state, so their order matters: the sky and blended states build on what SetOpaquePass left.
 * Draws also note their kind and add to the frame's statistics.
 */
#include "engine/render/GlRenderDeviceImpl.h"

#include <glm/geometric.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/matrix.hpp>

#include <algorithm>
#include <cmath>

namespace rf {

using namespace gl_detail;

// Clears the whole drawing area to black (where no camera clears it).
void GlRenderDevice::Impl::ClearScreen() {
    // glClear obeys the scissor box and the depth mask, so either one left over from an earlier
    // pass would keep part of the old picture or depth.
    glDisable(GL_SCISSOR_TEST);
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window, &w, &h);
    glViewport(0, 0, w, h);
    glDepthMask(GL_TRUE);
    glClearColor(0.f, 0.f, 0.f, 1.f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    screenCleared = true;
}

void GlRenderDevice::Impl::SetFrameBlock(const CameraView& camera, const RenderEnvironment& env) {
    FrameBlock block;
    block.viewProj = camera.projection * camera.view;
    // The mat3 round trip drops the camera's translation, so the sky depends on the camera's
    // rotation and projection but not on its position.
    block.skyInverse = glm::inverse(camera.projection * glm::mat4(glm::mat3(camera.view)));
    block.cameraPos = glm::vec4(camera.position, 1.f);
    if (env.hasLight) {
        // Normalising a zero direction would give NaNs, so it counts as straight down. The block
        // stores the opposite, towards the light: (0, -1, 0) becomes (0, 1, 0), with w = 1 marking
        // that there is a light.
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
    // The fog mode has two bits in the key, hence the clamp to 0..3. With a light and fogParams.x
    // = 3 this gives 8 | (3 << 6) = 200.
    frameFeatures =
        (block.lightDir.w > 0.5f ? kFeatureLight : 0u) | (unsigned(fogMode) << kFeatureFogShift);
    glBindBuffer(GL_UNIFORM_BUFFER, frameUbo);
    glBufferSubData(GL_UNIFORM_BUFFER, 0, sizeof block, &block);
}

void GlRenderDevice::Impl::DrawMeshBatch(const MeshBatch& batch) {
    const Material& m = *batch.material;
    GlMesh* gl = BindMesh(*batch.mesh);
    // glVertexAttribPointer records whichever array buffer is bound, and BindMesh may have left
    // the mesh's own bound. BindMesh must still come first, because the pointers go into the
    // vertex array it binds.
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
    PointInstanceAttributes(std::size_t(batch.firstInstance) * sizeof(InstanceData));
    const bool lit = m.Shader() == ShaderKind::Lit || m.Shader() == ShaderKind::Transparent;
    const Material::Look& look = m.Resolved();
    // BindMesh fills missing normals with zeros, so a mesh without them has to be shaded flat.
    const bool flat = !batch.mesh->HasNormals() || look.flat;
    const bool additive = look.additive;
    const bool textured = batch.texture && batch.texture->GetImage().Valid();
    // The light bit is masked out and put back only for lit materials, so unlit draws use the same
    // program with or without a light. A textured, lit, smooth mesh without specular, under a
    // light and fog mode 1, gets 1 + 2 + 8 + 64 = 75.
    unsigned key = (textured ? kFeatureTextured : 0u) | (additive ? kFeatureAdditive : 0u) |
                   (frameFeatures & ~kFeatureLight);
    if (lit) {
        key |= kFeatureLit | (flat ? kFeatureFlat : 0u) | (frameFeatures & kFeatureLight);
        if ((frameFeatures & kFeatureLight) && look.specular > 0.f) key |= kFeatureSpecular;
    }
    const Program& program = MeshProgram(key);
    // Id 0 means the general program could not be built either; the batch is then missing from the
    // noted kinds and the statistics too.
    if (!program.id) return;
    const bool sprite = batch.blended && m.Shader() == ShaderKind::Sprite;
    Note({batch.blended ? DrawPass::Blended : DrawPass::Opaque, key, batch.blended && additive,
          sprite, textured ? TextureKind(*batch.texture) : 0u});
    UseMeshProgram(program, lit, flat, look.specular, look.shininess, additive, textured);
    BindTexture(batch.texture, whiteTexture);
    if (batch.blended) SetMeshBlend(additive, sprite);
    glDrawElementsInstanced(GL_TRIANGLES, gl->indexCount, GL_UNSIGNED_INT, nullptr,
                            GLsizei(batch.instanceCount));
    stats.drawCalls++;
    stats.instances += int(batch.instanceCount);
    stats.triangles += std::int64_t(gl->indexCount / 3) * batch.instanceCount;
}

void GlRenderDevice::Impl::DrawSky(const Material& sky) {
    const Texture* texture = sky.MainTexture().get();
    const bool textured = texture && texture->GetImage().Valid();
    const float exponent = sky.GetFloat(MaterialProperty::kExponent, 1.f);
    const bool screen = sky.GetFloat("_ScreenSpace") > 0.5f;
    // A linear screen gradient is exactly what the vertices' colours
    // interpolate to.
    const bool gradient = !textured && screen && exponent == 1.f;
    const Program& program = gradient ? skyGradientProgram : SkyProgram(textured, screen);
    if (!program.id) return;
    Note({DrawPass::Sky, gradient ? kSkyGradient : SkyKey(textured, screen), false, false,
          textured ? TextureKind(*texture) : 0u});
    glUseProgram(program.id);
    const glm::vec4 top = sky.MainColor();
    glUniform4fv(program.skyTop, 1, glm::value_ptr(top));
    const glm::vec4 bottom = sky.GetColor(MaterialProperty::kBottomColor, top);
    glUniform4fv(program.skyBottom, 1, glm::value_ptr(bottom));
    glUniform4f(program.skyParams, textured ? 1.f : 0.f,
                glm::radians(sky.GetFloat(MaterialProperty::kRotation)), exponent,
                screen ? 1.f : 0.f);
    BindTexture(texture, whiteTexture);
    SetSkyState();
    // This vertex array has no attributes enabled, so the vertex shader makes the three corners
    // itself; the core profile still needs an array bound to draw.
    glBindVertexArray(skyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    // Only the depth function is put back; depth writes and culling stay off, as SetSkyState left
    // them.
    glDepthFunc(GL_LESS);
    stats.drawCalls++;
    stats.triangles += 1;
}

void GlRenderDevice::Impl::DrawBillboards(const CameraView& camera, const RenderQueue& queue) {
    if (plan.billboards.empty()) return;
    // The first two columns of the inverse view matrix are the camera's right and up axes in world
    // space, so quads spanned by them face the camera.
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
                // Half the size, because the corners lie at the centre plus or minus ax and ay.
                // With size 2 and rotation 90, c = 0 and s = 1, so ax = up and ay = -right, a
                // quarter turn.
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
        // When it grows, this binds the index buffer into the current vertex array, so
        // billboardVao must still be bound here.
        EnsureQuadIndices(quads);
        Upload(GL_ARRAY_BUFFER, billboardVbo, billboardBytes, billboardVertices.data(),
               GLsizeiptr(billboardVertices.size() * sizeof(BillboardVertex)));
        const bool additive = batch.material->Resolved().additive;
        glUniform1f(billboardProgram.additive, additive ? 1.f : 0.f);
        SetBlend(additive);
        const Texture* texture = batch.material->MainTexture().get();
        // The noted kind below has to make the same choice between the texture and the dot.
        BindTexture(texture, dotTexture);
        Note({DrawPass::Billboard, 0, additive, false,
              texture && texture->GetImage().Valid() ? TextureKind(*texture) : kDotTextureKind});
        glDrawElements(GL_TRIANGLES, GLsizei(quads * 6), GL_UNSIGNED_INT, nullptr);
        stats.drawCalls++;
        stats.triangles += std::int64_t(quads) * 2;
    }
}

void GlRenderDevice::Impl::EnsureQuadIndices(std::uint32_t quads) {
    if (quads <= billboardQuadCapacity) return;
    // At least doubling keeps rebuilds rare: at a capacity of 100, asking for 110 quads makes room
    // for 200.
    billboardQuadCapacity = std::max(quads, billboardQuadCapacity * 2);
    std::vector<std::uint32_t> indices;
    indices.reserve(std::size_t(billboardQuadCapacity) * 6);
    for (std::uint32_t q = 0; q < billboardQuadCapacity; ++q) {
        const std::uint32_t b = q * 4;
        // The corners run counter-clockwise from the lower left, so 0, 2, 1 and 0, 3, 2 are both
        // clockwise, like the front faces set in SetOpaquePass.
        indices.insert(indices.end(), {b, b + 2, b + 1, b, b + 3, b + 2});
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, billboardIbo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(std::uint32_t)),
                 indices.data(), GL_DYNAMIC_DRAW);
}

// Sets every switch the other passes change, so a frame can start here whatever the last one left.
// The blend function is not set, as it has no effect while blending is off.
void gl_detail::SetOpaquePass() {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    glEnable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
}

// The depth test stays as it was, so opaque surfaces hide blended ones, while blended ones do not
// hide each other. The blend function is left to SetBlend.
void gl_detail::SetBlendedPass() {
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
}

void gl_detail::SetBlend(bool additive) {
    // A source colour of 1 at alpha 0.5 over 0.2 gives 0.6 when mixed and 0.7 when added. Alpha
    // gathers coverage in both cases: 0.5 over 0.5 gives 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA, GL_ONE,
                        GL_ONE_MINUS_SRC_ALPHA);
}

void gl_detail::SetMeshBlend(bool additive, bool sprite) {
    SetBlend(additive);
    // Both branches set culling, since the sky or the batch before may have left it either way.
    if (sprite) {
        glDisable(GL_CULL_FACE);
    } else {
        glEnable(GL_CULL_FACE);
    }
}

void gl_detail::SetSkyState() {
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
}

void gl_detail::SetUiPass() {
    // With the depth test off GL writes no depth either, so the depth mask needs no change.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    SetBlend(false);
}

void gl_detail::UseMeshProgram(const Program& program, bool lit, bool flat, float specular,
                               float shininess, bool additive, bool textured) {
    glUseProgram(program.id);
    // A uniform the program lacks has location -1, which glUniform ignores, so the same calls suit
    // general and specialised programs.
    glUniform4f(program.shade, lit ? 1.f : 0.f, flat ? 1.f : 0.f, specular,
                std::max(shininess, 1.f));
    glUniform1f(program.additive, additive ? 1.f : 0.f);
    glUniform1f(program.textured, textured ? 1.f : 0.f);
}

void gl_detail::PointInstanceAttributes(std::size_t base) {
    const GLsizei stride = sizeof(InstanceData);
    for (GLuint i = 0; i < 4; ++i) {
        glVertexAttribPointer(kInstanceAttribute + i, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(base + i * sizeof(glm::vec4)));
    }
    glVertexAttribPointer(kInstanceAttribute + 4, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(base + offsetof(InstanceData, color)));
    for (GLuint i = 0; i < 3; ++i) {
        // Three floats are read per column, but the columns lie a vec4 apart, so InstanceData must
        // keep them padded.
        glVertexAttribPointer(
            kInstanceAttribute + 5 + i, 3, GL_FLOAT, GL_FALSE, stride,
            reinterpret_cast<void*>(base + offsetof(InstanceData, normal) + i * sizeof(glm::vec4)));
    }
}

}  // namespace rf
