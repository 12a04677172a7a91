/*
 * Builds the triangles of plain and partly filled rectangles, with image coordinates that match
 * each point's place in the full rectangle. BuildFilledRect picks the shape: straight fills become
 * one smaller quad, while radial fills become a fan around a centre point that lies inside or on
 * the edge of the rectangle. Both append to the mesh, and triangles run anticlockwise for
 * rectangles of positive size.
 */
#include "engine/ui/UiMesh.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace rf {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

glm::vec2 UvAt(const Rect& rect, const Rect& uv, glm::vec2 p) {
    const glm::vec2 f{rect.width != 0 ? (p.x - rect.x) / rect.width : 0.0f,
                      rect.height != 0 ? (p.y - rect.y) / rect.height : 0.0f};
    return uv.Min() + f * uv.Size();
}

// Where a ray from c (inside or on the edge of the rectangle) leaves the rectangle.
glm::vec2 Exit(const Rect& r, glm::vec2 c, float angle) {
    glm::vec2 d{std::cos(angle), std::sin(angle)};
    // In floats cos(pi / 2) is a tiny negative number, not 0. From a centre on the left edge, a
    // ray straight up would then seem to leave through that edge at distance 0, so such components
    // are snapped to zero.
    if (std::abs(d.x) < 1e-6f) d.x = 0.0f;
    if (std::abs(d.y) < 1e-6f) d.y = 0.0f;
    constexpr float kInf = std::numeric_limits<float>::infinity();
    const float tx = d.x > 0 ? (r.x + r.width - c.x) / d.x : d.x < 0 ? (r.x - c.x) / d.x : kInf;
    const float ty = d.y > 0 ? (r.y + r.height - c.y) / d.y : d.y < 0 ? (r.y - c.y) / d.y : kInf;
    const float t = std::max(0.0f, std::min(tx, ty));
    glm::vec2 p = c + d * t;
    p.x = std::clamp(p.x, r.x, r.x + r.width);
    p.y = std::clamp(p.y, r.y, r.y + r.height);
    return p;
}

void AddFan(UiMesh& mesh, const Rect& rect, const Rect& uv, Color32 color,
            const std::vector<glm::vec2>& points) {
    // points[0] is the centre; the rest run around it.
    const auto base = static_cast<uint32_t>(mesh.vertices.size());
    for (glm::vec2 p : points) mesh.vertices.push_back({{p, 0.0f}, color, UvAt(rect, uv, p)});
    // Five points give three triangles: 0-1-2, 0-2-3 and 0-3-4.
    for (uint32_t i = 1; i + 1 < points.size(); ++i) {
        mesh.indices.insert(mesh.indices.end(), {base, base + i, base + i + 1});
    }
}

// Walks the rectangle's edge from the start angle through the sweep, adding the corners passed on
// the way. On a square, a centred clockwise half turn starting downwards gives bottom middle,
// bottom left, top left and top middle, which is the left half.
void BuildRadial(UiMesh& mesh, const Rect& r, const Rect& uv, Color32 color, glm::vec2 centre,
                 float start, float range, float amount, bool clockwise) {
    const float sign = clockwise ? -1.0f : 1.0f;
    const float sweep = range * amount;
    std::vector<std::pair<float, glm::vec2>> corners;
    for (glm::vec2 corner :
         {r.Min(), glm::vec2(r.x + r.width, r.y), r.Max(), glm::vec2(r.x, r.y + r.height)}) {
        const glm::vec2 d = corner - centre;
        // It has no direction of its own and is already the fan's first point.
        if (glm::length(d) < 1e-6f) continue;  // the centre itself
        float along = (std::atan2(d.y, d.x) - start) * sign;
        along = std::fmod(along, 2.0f * kPi);
        // fmod keeps the sign of its input, so negative angles are moved into 0 to 2 pi.
        if (along < 0) along += 2.0f * kPi;
        // The margins leave out a corner that coincides with the first or last exit point, which
        // would otherwise appear twice.
        if (along > 1e-5f && along < sweep - 1e-5f) corners.emplace_back(along, corner);
    }
    std::sort(corners.begin(), corners.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<glm::vec2> points{centre, Exit(r, centre, start)};
    for (const auto& [along, corner] : corners) points.push_back(corner);
    points.push_back(Exit(r, centre, start + sign * sweep));
    if (clockwise) std::reverse(points.begin() + 1, points.end());  // keep triangles anticlockwise
    AddFan(mesh, r, uv, color, points);
}

}  // namespace

void UiMesh::AddQuad(const UiMeshVertex& a, const UiMeshVertex& b, const UiMeshVertex& c,
                     const UiMeshVertex& d) {
    const auto base = static_cast<uint32_t>(vertices.size());
    vertices.insert(vertices.end(), {a, b, c, d});
    indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void UiMesh::AddRect(const Rect& rect, const Rect& uv, Color32 color) {
    AddQuad({{rect.x, rect.y, 0}, color, {uv.x, uv.y}},
            {{rect.x + rect.width, rect.y, 0}, color, {uv.x + uv.width, uv.y}},
            {{rect.x + rect.width, rect.y + rect.height, 0},
             color,
             {uv.x + uv.width, uv.y + uv.height}},
            {{rect.x, rect.y + rect.height, 0}, color, {uv.x, uv.y + uv.height}});
}

// Sums signed areas: anticlockwise triangles add and clockwise ones subtract.
float UiMesh::Area() const {
    float area = 0.0f;
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        const glm::vec3 a = vertices[indices[i]].position, b = vertices[indices[i + 1]].position,
                        c = vertices[indices[i + 2]].position;
        area += 0.5f * ((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y));
    }
    return area;
}

void BuildFilledRect(UiMesh& mesh, const Rect& r, const Rect& uv, Color32 color, FillMethod method,
                     int origin, float amount, bool clockwise) {
    // A NaN or infinite amount shows nothing. The return below also keeps zero sizes away from the
    // divisions in part.
    amount = std::isfinite(amount) ? std::clamp(amount, 0.0f, 1.0f) : 0.0f;
    if (amount <= 0.0f || r.width <= 0.0f || r.height <= 0.0f) return;
    auto part = [&](Rect shown) {
        // The image is cropped, not squeezed: a quarter fill from the right of a 200 wide
        // rectangle is 50 wide and starts at 75% of the image's width.
        mesh.AddRect(shown,
                     {UvAt(r, uv, shown.Min()).x, UvAt(r, uv, shown.Min()).y,
                      uv.width * shown.width / r.width, uv.height * shown.height / r.height},
                     color);
    };
    switch (method) {
        case FillMethod::Horizontal: {
            const float w = r.width * amount;
            part({origin == 1 ? r.x + r.width - w : r.x, r.y, w, r.height});
            return;
        }
        case FillMethod::Vertical: {
            const float h = r.height * amount;
            part({r.x, origin == 1 ? r.y + r.height - h : r.y, r.width, h});
            return;
        }
        case FillMethod::Radial90: {
            // Wraps any origin into 0 to 3, negative ones too: -1 becomes 3.
            const int o = ((origin % 4) + 4) % 4;
            const glm::vec2 corners[4] = {
                r.Min(), {r.x, r.y + r.height}, r.Max(), {r.x + r.width, r.y}};
            // The quarter between the corner's two edges, anticlockwise from the first.
            const float first[4] = {0.0f, -kPi / 2, kPi, kPi / 2};
            // A clockwise fill starts at the quarter's other edge and sweeps back: for the
            // bottom-left corner it starts straight up and ends pointing right.
            const float start = clockwise ? first[o] + kPi / 2 : first[o];
            BuildRadial(mesh, r, uv, color, corners[o], start, kPi / 2, amount, clockwise);
            return;
        }
        case FillMethod::Radial180: {
            const int o = ((origin % 4) + 4) % 4;
            const glm::vec2 middles[4] = {{r.Center().x, r.y},
                                          {r.x, r.Center().y},
                                          {r.Center().x, r.y + r.height},
                                          {r.x + r.width, r.Center().y}};
            const float inward[4] = {kPi / 2, 0.0f, -kPi / 2, kPi};
            // The half turn starts a quarter turn to one side of the inward direction: from the
            // bottom edge, clockwise starts pointing left and passes over the top to the right.
            const float start = inward[o] + (clockwise ? kPi / 2 : -kPi / 2);
            BuildRadial(mesh, r, uv, color, middles[o], start, kPi, amount, clockwise);
            return;
        }
        case FillMethod::Radial360: {
            const int o = ((origin % 4) + 4) % 4;
            const float towards[4] = {-kPi / 2, 0.0f, kPi / 2, kPi};
            BuildRadial(mesh, r, uv, color, r.Center(), towards[o], 2.0f * kPi, amount, clockwise);
            return;
        }
    }
}

}  // namespace rf
