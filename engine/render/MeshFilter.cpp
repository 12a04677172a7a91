/*
 * Decides which mesh an object draws and converts mesh fields and mesh files from JSON. A filter
 * either points at a shared, read-only mesh or owns one, in which case `mesh` and `own_` hold the
 * same pointer; MutableMesh moves from the first state to the second by copying. A scene field is
 * resolved to a built-in, an asset or a ring sector, and sectors with equal settings come from a
 * cache. ParseMeshJson checks a whole mesh file before handing out the mesh.
 */
#include "engine/render/MeshFilter.h"

#include <fmt/format.h>

#include <glm/vec2.hpp>

#include <map>
#include <tuple>

#include "engine/render/MeshBuilder.h"

namespace rf {

void MeshFilter::SetSharedMesh(std::shared_ptr<const Mesh> shared) {
    // Dropping the own mesh makes a later MutableMesh copy the shared one instead of returning
    // outdated geometry.
    own_.reset();
    mesh = std::move(shared);
}

void MeshFilter::SetMesh(std::shared_ptr<Mesh> own) {
    own_ = std::move(own);
    // The caller's pointer still names this mesh, so changes through either side show in both. A
    // null pointer empties the filter.
    mesh = own_;
}

Mesh& MeshFilter::MutableMesh() {
    // `mesh` is a public field and can be set without the setters; comparing it with own_ catches
    // that, so the mesh now drawn is copied and a shared one is never written to.
    if (!own_ || mesh != own_) {
        own_ = mesh ? std::make_shared<Mesh>(*mesh) : std::make_shared<Mesh>();
        mesh = own_;
    }
    return *own_;
}

namespace {

// Ring-sector slabs with equal settings share one mesh, so their renderers batch.
std::shared_ptr<const Mesh> SharedRingSector(float inner, float outer, float angle, float thickness,
                                             int segments) {
    // Weak pointers let a mesh die with its last user; its entry stays and is refilled on the next
    // request. The key holds the settings as given, so at 60 degrees segments 0 and 11 produce
    // equal geometry but two meshes.
    static std::map<std::tuple<float, float, float, float, int>, std::weak_ptr<const Mesh>> cache;
    const auto key = std::make_tuple(inner, outer, angle, thickness, segments);
    if (auto it = cache.find(key); it != cache.end()) {
        if (auto alive = it->second.lock()) return alive;
    }
    auto made =
        std::make_shared<const Mesh>(CreateRingSector(inner, outer, angle, thickness, segments));
    cache[key] = made;
    return made;
}

bool ReadFloatArray(const Json& j, std::vector<float>& out) {
    if (!j.is_array()) return false;
    out.clear();
    out.reserve(j.size());
    for (const Json& v : j) {
        // On failure `out` may already hold the leading numbers, so callers must discard it.
        if (!v.is_number()) return false;
        out.push_back(v.get<float>());
    }
    return true;
}

}  // namespace

void FieldTraits<std::shared_ptr<const Mesh>>::Read(const Json& j, std::shared_ptr<const Mesh>& out,
                                                    LoadContext& ctx) {
    if (j.is_null()) {
        out.reset();
        return;
    }
    if (j.is_string()) {
        const std::string name = j.get<std::string>();
        // Built-in names are tried first, so an asset called exactly "cube" could not be reached
        // by that name.
        if (auto builtin = BuiltinMesh(name)) {
            out = std::move(builtin);
            return;
        }
        out = Assets::Load<Mesh>(name);
        if (!out) ctx.Fail("no mesh '" + name + "' (built-in: cube, sphere, cylinder, quad)");
        return;
    }
    if (!j.is_object()) ctx.Fail("expected a mesh name or a shape object");
    // Keys left out keep these values. Segments 0 leaves the choice to CreateRingSector, which
    // takes 11 for the default 60 degrees.
    float inner = 0.5f, outer = 1.f, angle = 60.f, thickness = 0.2f;
    int segments = 0;
    bool isSector = false;
    for (auto it = j.begin(); it != j.end(); ++it) {
        ctx.Push(it.key());
        if (it.key() == "shape") {
            if (!it->is_string() || it->get<std::string>() != "ringSector") {
                ctx.Fail("the only shape is \"ringSector\"");
            }
            isSector = true;
        } else if (it.key() == "innerRadius") {
            inner = detail::ReadFloat(*it, ctx);
        } else if (it.key() == "outerRadius") {
            outer = detail::ReadFloat(*it, ctx);
        } else if (it.key() == "angle") {
            angle = detail::ReadFloat(*it, ctx);
        } else if (it.key() == "thickness") {
            thickness = detail::ReadFloat(*it, ctx);
        } else if (it.key() == "segments") {
            segments = detail::ReadInt(*it, ctx);
        } else {
            ctx.Fail("unknown field");
        }
        ctx.Pop();
    }
    // Tested after the loop because "shape" may come after the other keys.
    if (!isSector) ctx.Fail("a shape object needs \"shape\": \"ringSector\"");
    out = SharedRingSector(inner, outer, angle, thickness, segments);
}

Json FieldTraits<std::shared_ptr<const Mesh>>::Dump(const std::shared_ptr<const Mesh>& mesh,
                                                    const FieldDumpContext& ctx) {
    // A null mesh and a mesh with an asset path are both written through AssetName; what remains
    // is built-in or made at run time and is described by its contents.
    if (!mesh || !Assets::PathOf(mesh.get()).empty()) return ctx.AssetName(mesh.get());
    // FNV-1a over the geometry's bytes: equal meshes give equal texts.
    std::uint64_t digest = 1469598103934665603ull;
    auto add = [&digest](const void* data, std::size_t size) {
        for (std::size_t i = 0; i < size; ++i) {
            digest ^= static_cast<const unsigned char*>(data)[i];
            digest *= 1099511628211ull;
        }
    };
    // The four lists feed one running digest, so their order here is part of the result. Bytes are
    // compared, not values: 0.0 and -0.0 give different digests.
    add(mesh->Vertices().data(), mesh->Vertices().size() * sizeof(glm::vec3));
    add(mesh->Normals().data(), mesh->Normals().size() * sizeof(glm::vec3));
    add(mesh->UVs().data(), mesh->UVs().size() * sizeof(glm::vec2));
    add(mesh->Triangles().data(), mesh->Triangles().size() * sizeof(std::uint32_t));
    return fmt::format("mesh of {} vertices, {} triangles, digest {:016x}", mesh->Vertices().size(),
                       mesh->Triangles().size() / 3, digest);
}

Result<std::shared_ptr<Mesh>> ParseMeshJson(const Json& json) {
    auto fail = [](std::string text) { return Fail(std::move(text)); };
    if (!json.is_object()) return fail("a mesh is a JSON object");
    std::vector<float> positions, uvs, normals;
    std::vector<std::uint32_t> indices;
    for (auto it = json.begin(); it != json.end(); ++it) {
        if (it.key() == kGeneratedKey) continue;
        if (it.key() == "positions") {
            // Ten numbers fail here, while nine make three vertices.
            if (!ReadFloatArray(*it, positions) || positions.size() % 3 != 0) {
                return fail("positions: expected x, y, z numbers");
            }
        } else if (it.key() == "uvs") {
            if (!ReadFloatArray(*it, uvs) || uvs.size() % 2 != 0) {
                return fail("uvs: expected u, v numbers");
            }
        } else if (it.key() == "normals") {
            if (!ReadFloatArray(*it, normals) || normals.size() % 3 != 0) {
                return fail("normals: expected x, y, z numbers");
            }
        } else if (it.key() == "indices") {
            if (!it->is_array()) return fail("indices: expected whole numbers");
            for (const Json& v : *it) {
                // Refuses negative numbers and fractions, so -1 and 1.5 both fail.
                if (!v.is_number_unsigned()) return fail("indices: expected whole numbers");
                indices.push_back(v.get<std::uint32_t>());
            }
        } else {
            return fail("unknown key " + it.key());
        }
    }
    auto mesh = std::make_shared<Mesh>();
    std::vector<glm::vec3> p(positions.size() / 3), n(normals.size() / 3);
    std::vector<glm::vec2> t(uvs.size() / 2);
    for (std::size_t i = 0; i < p.size(); ++i)
        p[i] = {positions[3 * i], positions[3 * i + 1], positions[3 * i + 2]};
    for (std::size_t i = 0; i < n.size(); ++i)
        n[i] = {normals[3 * i], normals[3 * i + 1], normals[3 * i + 2]};
    for (std::size_t i = 0; i < t.size(); ++i) t[i] = {uvs[2 * i], uvs[2 * i + 1]};
    mesh->SetVertices(p);
    // Normals and texture coordinates are optional and their counts are not compared with the
    // positions here; a list of another length loads, but HasNormals or HasUVs then reports false.
    mesh->SetNormals(n);
    mesh->SetUVs(t);
    mesh->SetTriangles(indices);
    // Needs both the positions and the triangles set. It also turns down a file in which either
    // list is absent or empty.
    if (!mesh->IsDrawable()) return fail("indices must come in threes and name existing positions");
    return mesh;
}

RF_COMPONENT(MeshFilter) {
    t.Field("mesh", &MeshFilter::mesh);
}

}  // namespace rf
