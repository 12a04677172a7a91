#pragma once
// Built-in meshes: cube, sphere, cylinder, quad and the ring-sector slab of the tower's rings.

#include <glm/vec3.hpp>

#include <memory>
#include <string_view>

#include "engine/render/Mesh.h"

namespace rf {

/// A unit-size cube centred on the origin with one normal per face.
Mesh CreateCube(const glm::vec3& size = glm::vec3(1.f));
/// A smooth sphere centred on the origin.
Mesh CreateSphere(float radius = 0.5f, int longitudes = 20, int latitudes = 14);
/// A cylinder along y centred on the origin: smooth side, flat caps.
Mesh CreateCylinder(float radius = 0.5f, float height = 2.f, int segments = 32);
/// A quad in the x-y plane centred on the origin, facing -z (towards a camera looking along +z).
Mesh CreateQuad(float width = 1.f, float height = 1.f);
/// A slab between two radii around the y axis, from angle 0 (on +x) towards +z over
/// `angleDegrees`, `thickness` tall and centred on y = 0. Segments 0 picks one per 5.6 degrees.
Mesh CreateRingSector(float innerRadius, float outerRadius, float angleDegrees, float thickness,
                      int segments = 0);

/// A shared built-in mesh by name ("cube", "sphere", "cylinder", "quad"), or nullptr.
std::shared_ptr<const Mesh> BuiltinMesh(std::string_view name);

}  // namespace rf
