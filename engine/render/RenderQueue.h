#pragma once
// The draw items of one camera's frame, and how they are grouped into draw calls.

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/Texture.h"

namespace rf {

/// One mesh drawn with one material. Pointers must stay valid until the queue is drawn.
struct DrawItem {
    const Mesh* mesh = nullptr;
    const Material* material = nullptr;
    const Texture* texture = nullptr;  ///< replaces the material's texture when set
    glm::mat4 model{1.f};
    glm::vec4 tint{1.f};   ///< multiplies the material's main colour
    int sortingOrder = 0;  ///< blended items draw in rising order, far to near within one order
};

/// A camera-facing square particle, in world space.
struct BillboardParticle {
    glm::vec3 position{0.f};
    float size = 1.f;
    float rotation = 0.f;  ///< degrees about the view axis
    glm::vec4 color{1.f};
};

/// A run of billboards that share one material.
struct BillboardGroup {
    const Material* material = nullptr;
    std::uint32_t first = 0;
    std::uint32_t count = 0;
};

/// Everything one camera draws this frame; cleared and refilled every frame.
class RenderQueue {
public:
    /// Forgets every item (keeps the memory).
    void Clear();
    /// Adds a mesh; an undrawable mesh or a missing material is skipped.
    void AddMesh(const Mesh& mesh, const Material& material, const glm::mat4& model,
                 const glm::vec4& tint = glm::vec4(1.f), const Texture* texture = nullptr,
                 int sortingOrder = 0);
    /// Reserves `count` billboards drawn with `material`; returns where to write them.
    BillboardParticle* AddBillboards(const Material& material, std::size_t count);

    /// The meshes, in the order added.
    const std::vector<DrawItem>& Items() const { return items_; }
    /// The billboards of every group.
    const std::vector<BillboardParticle>& Billboards() const { return billboards_; }
    /// The billboard groups, in the order added.
    const std::vector<BillboardGroup>& BillboardGroups() const { return groups_; }

private:
    std::vector<DrawItem> items_;
    std::vector<BillboardParticle> billboards_;
    std::vector<BillboardGroup> groups_;
};

/// Per-instance values of an instanced draw.
struct InstanceData {
    glm::mat4 model{1.f};
    glm::vec4 color{1.f};
    glm::vec4 normal[3];  ///< columns of the inverse-transpose of the model's 3x3 part
};

/// One instanced draw of a mesh.
struct MeshBatch {
    const Mesh* mesh = nullptr;
    const Material* material = nullptr;  ///< the first item's material: shader kind and values
    const Texture* texture = nullptr;
    bool blended = false;
    std::uint32_t firstInstance = 0;
    std::uint32_t instanceCount = 0;
};

/// One draw of billboards that share a material's look (each group's main colour is applied
/// to its own particles, so colours do not split draws).
struct BillboardBatch {
    const Material* material = nullptr;
    std::vector<std::uint32_t> groups;  ///< indexes into the queue's billboard groups
    std::uint32_t particleCount = 0;
};

/// The draw calls of one camera's view, device-independent, in drawing order.
struct BatchPlan {
    std::vector<MeshBatch> opaque;
    bool drawSky = false;
    std::vector<MeshBatch> blended;  ///< far to near
    std::vector<BillboardBatch> billboards;
    std::vector<InstanceData> instances;
    /// Working memory of PlanBatches, kept between frames so that planning does not allocate.
    struct Scratch {
        std::vector<std::uint32_t> opaque, blended, batchOrder;
        std::vector<float> distance, nearest;
        std::vector<MeshBatch> ordered;
    } scratch;

    /// Number of draw calls the plan takes.
    int DrawCalls() const;
    /// Number of triangles drawn.
    std::int64_t Triangles() const;
};

/// Groups a queue into as few draws as its looks allow: items that share a mesh, a shader kind,
/// a texture and the shader's values draw in one instanced call whatever their colours;
/// blended items are drawn far to near; billboards of one look draw in one call.
void PlanBatches(const RenderQueue& queue, const CameraView& camera,
                 const RenderEnvironment& environment, BatchPlan& out);

}  // namespace rf
