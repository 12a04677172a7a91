#pragma once
// The component that hands a mesh to its object's renderer.

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Result.h"
#include "engine/core/scene/FieldTraits.h"
#include "engine/render/Mesh.h"

namespace rf {

/// Holds the mesh of its object: a shared one (built-in or asset) or its own.
class MeshFilter : public Component {
public:
    /// The mesh drawn (shared or own), or nullptr.
    const std::shared_ptr<const Mesh>& SharedMesh() const { return mesh; }
    /// Uses a mesh (shared with whoever else holds it).
    void SetSharedMesh(std::shared_ptr<const Mesh> shared);
    /// Gives the filter a mesh of its own (no copy is made).
    void SetMesh(std::shared_ptr<Mesh> own);
    /// The filter's own mesh for changing, copied from the shared one (or empty) on first use.
    /// Refilling it every frame reuses its buffers.
    Mesh& MutableMesh();

    /// Serialized "mesh": a built-in name ("cube", "sphere", "cylinder", "quad"), a ring-sector
    /// slab {"shape": "ringSector", "innerRadius", "outerRadius", "angle", "thickness",
    /// "segments"}, or the path of a mesh asset (".mesh.json").
    std::shared_ptr<const Mesh> mesh;

private:
    std::shared_ptr<Mesh> own_;
};

/// Mesh fields in scene files (see MeshFilter::mesh).
template <>
struct FieldTraits<std::shared_ptr<const Mesh>> {
    static void Read(const Json& j, std::shared_ptr<const Mesh>& out, LoadContext& ctx);
    /// A mesh asset by its path; a built-in or made mesh by its size and a digest of its
    /// geometry.
    static Json Dump(const std::shared_ptr<const Mesh>& mesh, const FieldDumpContext& ctx);
};

/// Reads a mesh asset file: {"positions": [x, y, z, ...], "indices": [...], "uvs": [u, v, ...],
/// "normals": [...]}; a failure naming the key when it is malformed.
Result<std::shared_ptr<Mesh>> ParseMeshJson(const Json& json);

}  // namespace rf
