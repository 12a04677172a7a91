/*
 * Collects what one camera draws and turns it into a short list of instanced draw calls. Renderers
 * fill the queue through AddMesh and AddBillboards; PlanBatches then gives each mesh item a look
 * key and a distance, sorts opaque and blended items separately and merges neighbours that share
 * mesh and look. Per-item values go into one shared instance array, and each batch refers to its
 * own run of it. The plan holds pointers and group indexes into the queue's data, so the queue
 * must stay unchanged until the plan has been drawn.
 */
#include "engine/render/RenderQueue.h"

#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

#include <algorithm>
#include <numeric>
#include <tuple>

namespace rf {

void RenderQueue::Clear() {
    items_.clear();
    billboards_.clear();
    groups_.clear();
}

void RenderQueue::AddMesh(const Mesh& mesh, const Material& material, const glm::mat4& model,
                          const glm::vec4& tint, const Texture* texture, int sortingOrder) {
    // Sky materials never become mesh items; the plan covers the sky with its drawSky flag.
    if (!mesh.IsDrawable() || material.Shader() == ShaderKind::Sky) return;
    items_.push_back({&mesh, &material, texture, model, tint, sortingOrder});
}

// The result points into a vector that the next call may move, so it must be filled before that;
// groups store an index for the same reason. After a run of 3, a run of 5 starts at index 3. A
// count of 0 adds no group, and nothing may be written.
BillboardParticle* RenderQueue::AddBillboards(const Material& material, std::size_t count) {
    const std::size_t first = billboards_.size();
    billboards_.resize(first + count);
    if (count > 0) {
        groups_.push_back({&material, std::uint32_t(first), std::uint32_t(count)});
    }
    return billboards_.data() + first;
}

int BatchPlan::DrawCalls() const {
    return int(opaque.size() + blended.size() + billboards.size()) + (drawSky ? 1 : 0);
}

std::int64_t BatchPlan::Triangles() const {
    // The sky counts as one triangle and each billboard as two.
    std::int64_t total = drawSky ? 1 : 0;
    for (const auto* list : {&opaque, &blended}) {
        for (const MeshBatch& b : *list) {
            total += std::int64_t(b.mesh->Triangles().size() / 3) * b.instanceCount;
        }
    }
    for (const BillboardBatch& b : billboards) total += std::int64_t(b.particleCount) * 2;
    return total;
}

namespace {

// What decides whether two items can share one draw call.
struct LookKey {
    ShaderKind shader;
    const Texture* texture;
    bool flat;
    bool additive;
    float specular;
    float shininess;

    // Equality and order share this one tuple, so items that compare equal end up side by side
    // after sorting, which the merging relies on. A new property that affects a draw must be added
    // here.
    auto Tie() const { return std::tie(shader, texture, flat, additive, specular, shininess); }
    bool operator==(const LookKey& o) const { return Tie() == o.Tie(); }
    bool operator<(const LookKey& o) const { return Tie() < o.Tie(); }
};

LookKey KeyOf(const Material& m, const Texture* texture, bool meshHasNormals) {
    // Values that an unlit shader does not use are zeroed, so that a differing shininess does not
    // split its batches. A lit mesh without normals is forced to flat shading.
    const bool lit = m.Shader() == ShaderKind::Lit || m.Shader() == ShaderKind::Transparent;
    const Material::Look& look = m.Resolved();
    return {m.Shader(),
            texture,
            lit && (!meshHasNormals || look.flat),
            look.additive,
            lit ? look.specular : 0.f,
            lit ? look.shininess : 0.f};
}

const Texture* EffectiveTexture(const DrawItem& item) {
    return item.texture ? item.texture : item.material->MainTexture().get();
}

}  // namespace

void PlanBatches(const RenderQueue& queue, const CameraView& camera,
                 const RenderEnvironment& environment, BatchPlan& out) {
    out.opaque.clear();
    out.blended.clear();
    out.billboards.clear();
    out.instances.clear();
    out.drawSky = camera.clear == ClearMode::Sky && environment.sky != nullptr;

    const std::vector<DrawItem>& items = queue.Items();
    // keys, distance and the queue's items are parallel arrays, all indexed by the item's position
    // in the queue.
    thread_local std::vector<LookKey> keys;
    keys.clear();
    std::vector<std::uint32_t>& opaque = out.scratch.opaque;
    std::vector<std::uint32_t>& blended = out.scratch.blended;
    std::vector<float>& distance = out.scratch.distance;
    opaque.clear();
    blended.clear();
    distance.assign(items.size(), 0.f);
    for (std::uint32_t i = 0; i < items.size(); ++i) {
        const DrawItem& item = items[i];
        keys.push_back(KeyOf(*item.material, EffectiveTexture(item), item.mesh->HasNormals()));
        // A tint alpha below 1 moves an item to the blended pass even when its material is opaque.
        const bool isBlended = item.material->IsBlended() || item.tint.a < 1.f;
        const glm::vec3 centre =
            glm::vec3(item.model * glm::vec4(item.mesh->GetBounds().center, 1.f));
        distance[i] = glm::length(centre - camera.position);
        (isBlended ? blended : opaque).push_back(i);
    }
    // Opaque draws go near to far (so the depth test spares hidden pixels): groups of one look
    // and mesh stay together, ordered by their nearest item, and near to far inside.
    std::stable_sort(opaque.begin(), opaque.end(), [&](std::uint32_t a, std::uint32_t b) {
        if (keys[a] == keys[b] && items[a].mesh == items[b].mesh) return distance[a] < distance[b];
        // Pointer order has no meaning of its own; it just brings items of the same mesh together,
        // since `emit` merges neighbours only.
        if (keys[a] == keys[b]) return items[a].mesh < items[b].mesh;
        return keys[a] < keys[b];
    });
    // Ties keep the order in which items were added. Correct blending rules out regrouping by
    // look: A at 9, B at 7 and A at 5 take three batches.
    std::stable_sort(blended.begin(), blended.end(), [&](std::uint32_t a, std::uint32_t b) {
        if (items[a].sortingOrder != items[b].sortingOrder) {
            return items[a].sortingOrder < items[b].sortingOrder;
        }
        return distance[a] > distance[b];
    });

    // Walks the sorted items and opens a new batch whenever mesh or look changes. Every item
    // appends exactly one instance, so a batch's instances are contiguous from firstInstance.
    auto emit = [&](const std::vector<std::uint32_t>& order, std::vector<MeshBatch>& batches,
                    bool isBlended) {
        std::uint32_t lead = 0;  // the first item of the open batch
        for (std::uint32_t index : order) {
            const DrawItem& item = items[index];
            MeshBatch* last = batches.empty() ? nullptr : &batches.back();
            const bool joins = last && last->mesh == item.mesh && keys[index] == keys[lead];
            if (!joins) {
                lead = index;
                batches.push_back({item.mesh, item.material, EffectiveTexture(item), isBlended,
                                   std::uint32_t(out.instances.size()), 0});
                // Taken again because push_back may have moved the batches.
                last = &batches.back();
            }
            const glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(item.model)));
            // Colour is stored per instance because a batch keeps just its first item's material,
            // while the merged items may differ in main colour and tint.
            out.instances.push_back({item.model,
                                     item.material->MainColor() * item.tint,
                                     {glm::vec4(normal[0], 0.f), glm::vec4(normal[1], 0.f),
                                      glm::vec4(normal[2], 0.f)}});
            last->instanceCount++;
        }
    };
    emit(opaque, out.opaque, false);
    std::vector<float>& nearest = out.scratch.nearest;
    nearest.clear();
    {
        std::size_t at = 0;
        for (const MeshBatch& b : out.opaque) {
            // Items within a batch run near to far, so its first one is its nearest. Instance
            // counts step through the sorted list: batches of 3 and 2 items start at 0 and 3.
            nearest.push_back(distance[opaque[at]]);
            at += b.instanceCount;
        }
    }
    std::vector<std::uint32_t>& batchOrder = out.scratch.batchOrder;
    batchOrder.resize(out.opaque.size());
    std::iota(batchOrder.begin(), batchOrder.end(), 0u);
    std::stable_sort(batchOrder.begin(), batchOrder.end(),
                     [&](std::uint32_t a, std::uint32_t b) { return nearest[a] < nearest[b]; });
    std::vector<MeshBatch>& ordered = out.scratch.ordered;
    ordered.clear();
    for (std::uint32_t i : batchOrder) ordered.push_back(out.opaque[i]);
    // Only the batches are reordered; the instances stay put, since each batch carries its own
    // firstInstance. Swapping keeps both buffers' memory for the next frame.
    out.opaque.swap(ordered);
    emit(blended, out.blended, true);

    const std::vector<BillboardGroup>& groups = queue.BillboardGroups();
    for (std::uint32_t g = 0; g < groups.size(); ++g) {
        const Material& material = *groups[g].material;
        const LookKey key = KeyOf(material, material.MainTexture().get(), true);
        // Searches all earlier batches, not just the last, so looks X, Y, X give two draws, the
        // first with groups 0 and 2. Billboards are not sorted by distance; batches keep the order
        // in which their looks first appear.
        auto it = std::find_if(
            out.billboards.begin(), out.billboards.end(), [&](const BillboardBatch& b) {
                return KeyOf(*b.material, b.material->MainTexture().get(), true) == key;
            });
        if (it == out.billboards.end()) {
            out.billboards.push_back({&material, {}, 0});
            it = out.billboards.end() - 1;
        }
        it->groups.push_back(g);
        it->particleCount += groups[g].count;
    }
}

}  // namespace rf
