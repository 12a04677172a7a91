/*
 * Keeps an object's pose as local position, rotation and scale, and derives its world matrix on
 * demand. World-space setters convert into the parent's frame and end in the local setters, which
 * mark the cached matrices of the subtree stale; the next read rebuilds them from the parent down.
 * World rotation and scale do not use the matrix but walk up the parents. The tree itself is held
 * by the game objects, so parent and child lookups go through them.
 */
#include "engine/core/Transform.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "engine/core/GameObject.h"

namespace rf {

glm::quat EulerToQuat(const glm::vec3& d) {
    glm::vec3 r = glm::radians(d);
    return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
           glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

glm::vec3 QuatToEuler(const glm::quat& qIn) {
    glm::mat3 m = glm::mat3_cast(glm::normalize(qIn));
    // glm indexes columns first; this reads row r, column c as in written maths.
    auto M = [&](int r, int c) { return m[c][r]; };
    // In Ry * Rx * Rz this element is -sin(x). Rounding can push it slightly past 1, where asin
    // would give NaN, hence the clamp.
    float sx = -M(1, 2);
    sx = std::fmax(-1.f, std::fmin(1.f, sx));
    float x = std::asin(sx);
    float y, z;
    // Beyond about 89.2 degrees of pitch, Y and Z turn about nearly the same axis and cannot be
    // told apart, so Z is set to 0 and Y takes the whole turn.
    if (std::fabs(sx) < 0.9999f) {
        y = std::atan2(M(0, 2), M(2, 2));
        z = std::atan2(M(1, 0), M(1, 1));
    } else {
        y = std::atan2(-M(2, 0), M(0, 0));
        z = 0;
    }
    glm::vec3 deg = glm::degrees(glm::vec3(x, y, z));
    for (int i = 0; i < 3; ++i) {
        // fmod keeps the sign, so -90 stays -90 and then becomes 270. A tiny negative such as
        // -0.00001 rounds to 360 in the addition, which the last test turns into 0 to keep the
        // range half-open.
        deg[i] = std::fmod(deg[i], 360.f);
        if (deg[i] < 0) deg[i] += 360.f;
        if (deg[i] >= 360.f - 1e-4f) deg[i] = 0;
    }
    return deg;
}

namespace {

// a * b for two matrices whose last rows are (0, 0, 0, 1), as world matrices composed of
// translations, rotations and scales are: the terms the full product would add are exact zeros
// and ones, and the rest are summed in the same order, so the values are the same.
glm::mat4 AffineProduct(const glm::mat4& a, const glm::mat4& b) {
    glm::mat4 r;
    for (int c = 0; c < 3; ++c) {
        r[c] = glm::vec4(
            glm::vec3(a[0]) * b[c][0] + glm::vec3(a[1]) * b[c][1] + glm::vec3(a[2]) * b[c][2], 0.f);
    }
    r[3] = glm::vec4(glm::vec3(a[0]) * b[3][0] + glm::vec3(a[1]) * b[3][1] +
                         glm::vec3(a[2]) * b[3][2] + glm::vec3(a[3]),
                     1.f);
    return r;
}

}  // namespace

void Transform::MarkDirty() {
    // Setting position, rotation and scale in a row therefore walks the subtree once, as long as
    // no matrix is read in between.
    if (dirty_) return;
    dirty_ = true;
    for (auto& child : GetGameObject().children_) child->GetTransform().MarkDirty();
}

void Transform::MarkTreeDirty() {
    dirty_ = true;
    for (auto& child : GetGameObject().children_) child->GetTransform().MarkTreeDirty();
}

void Transform::SetLocalPosition(const glm::vec3& p) {
    localPosition_ = p;
    MarkDirty();
}

void Transform::SetLocalRotation(const glm::quat& q) {
    // Repeated turns would let the length drift from 1, and the matrix conversion expects a unit
    // quaternion.
    localRotation_ = glm::normalize(q);
    MarkDirty();
}

void Transform::SetLocalScale(const glm::vec3& s) {
    localScale_ = s;
    MarkDirty();
}

// The reference is to the cache itself, so a later rebuild changes what it shows; copy the matrix
// to keep an old pose.
const glm::mat4& Transform::LocalToWorldMatrix() const {
    if (dirty_) {
        // Translation * rotation * scale, composed column by column: the same values the three
        // matrix products give (their other terms are exact zeros and ones), at a fraction of
        // the work, since moving objects rebuild this every frame.
        glm::mat4 local = glm::mat4_cast(localRotation_);
        local[0] *= localScale_.x;
        local[1] *= localScale_.y;
        local[2] *= localScale_.z;
        local[3] = glm::vec4(localPosition_, 1.f);
        Transform* p = Parent();
        // The recursive call brings stale ancestors up to date before their result is used.
        world_ = p ? AffineProduct(p->LocalToWorldMatrix(), local) : local;
        dirty_ = false;
    }
    return world_;
}

glm::mat4 Transform::WorldToLocalMatrix() const {
    // Inverted afresh on each call, so keep the result when converting many points. A scale of
    // zero on the way up has no inverse.
    return glm::inverse(LocalToWorldMatrix());
}

glm::vec3 Transform::Position() const {
    return glm::vec3(LocalToWorldMatrix()[3]);
}

void Transform::SetPosition(const glm::vec3& p) {
    Transform* parent = Parent();
    // With an unturned, unscaled parent at (10, 0, 0), the world point (12, 0, 0) is stored as (2,
    // 0, 0).
    SetLocalPosition(parent ? parent->InverseTransformPoint(p) : p);
}

glm::quat Transform::Rotation() const {
    glm::quat q = localRotation_;
    // Ancestors multiply from the left because their turns act after the child's.
    for (Transform* p = Parent(); p; p = p->Parent()) q = p->localRotation_ * q;
    return q;
}

void Transform::SetRotation(const glm::quat& q) {
    Transform* parent = Parent();
    // Solves parent * local = q for the local rotation.
    SetLocalRotation(parent ? glm::inverse(parent->Rotation()) * q : q);
}

glm::vec3 Transform::LossyScale() const {
    glm::vec3 s = localScale_;
    // Turns between levels are ignored: under a parent scaled (2, 1, 1), a child turned 90 degrees
    // about Y still reports 2 on X, though its Z axis is the one stretched.
    for (Transform* p = Parent(); p; p = p->Parent()) s *= p->localScale_;
    return s;
}

glm::vec3 Transform::TransformPoint(const glm::vec3& p) const {
    return glm::vec3(LocalToWorldMatrix() * glm::vec4(p, 1.f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& p) const {
    return glm::vec3(WorldToLocalMatrix() * glm::vec4(p, 1.f));
}

glm::vec3 Transform::TransformDirection(const glm::vec3& d) const {
    return Rotation() * d;
}

glm::vec3 Transform::InverseTransformDirection(const glm::vec3& d) const {
    return glm::inverse(Rotation()) * d;
}

glm::vec3 Transform::TransformVector(const glm::vec3& v) const {
    // The w of 0 drops the translation, which the w of 1 in TransformPoint lets in.
    return glm::vec3(LocalToWorldMatrix() * glm::vec4(v, 0.f));
}

void Transform::Translate(const glm::vec3& v, Space space) {
    // In Self space the vector is turned but not scaled, so (0, 0, 2) moves two world units
    // forward whatever the object's scale.
    if (space == Space::World)
        SetPosition(Position() + v);
    else
        SetPosition(Position() + TransformDirection(v));
}

void Transform::Rotate(const glm::vec3& degrees, Space space) {
    glm::quat r = EulerToQuat(degrees);
    // Multiplying on the right turns about the object's own axes, on the left about the world's.
    if (space == Space::Self)
        SetLocalRotation(localRotation_ * r);
    else
        SetRotation(r * Rotation());
}

void Transform::RotateAround(const glm::vec3& axis, float degrees, Space space) {
    // The axis may have any length but zero, which cannot be normalised.
    glm::quat r = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
    if (space == Space::Self)
        SetLocalRotation(localRotation_ * r);
    else
        SetRotation(r * Rotation());
}

void Transform::LookAt(const glm::vec3& target, const glm::vec3& worldUp) {
    glm::vec3 f = target - Position();
    // A target at the object's own position gives no direction, so the rotation is kept.
    if (glm::length(f) < 1e-6f) return;
    f = glm::normalize(f);
    glm::vec3 r = glm::cross(worldUp, f);
    // Looking along worldUp makes the cross product vanish; the X axis then serves as right.
    if (glm::length(r) < 1e-6f) r = glm::vec3(1, 0, 0);
    r = glm::normalize(r);
    glm::vec3 u = glm::cross(f, r);
    // The columns are the images of X, Y and Z, so local Z lands on the direction to the target.
    glm::mat3 m(r, u, f);
    SetRotation(glm::quat_cast(m));
}

Transform* Transform::Parent() const {
    GameObject* p = GetGameObject().parent_;
    return p ? &p->GetTransform() : nullptr;
}

int Transform::ChildCount() const {
    return int(GetGameObject().children_.size());
}

Transform* Transform::GetChild(int index) const {
    auto& ch = GetGameObject().children_;
    if (index < 0 || index >= int(ch.size())) return nullptr;
    return &ch[index]->GetTransform();
}

Transform* Transform::Find(std::string_view name) const {
    for (auto& c : GetGameObject().children_)
        if (c->Name() == name) return &c->GetTransform();
    return nullptr;
}

Transform& Transform::Root() {
    Transform* t = this;
    while (Transform* p = t->Parent()) t = p;
    return *t;
}

int Transform::SiblingIndex() const {
    GameObject& self = GetGameObject();
    // Objects without a parent are sought among the scene's roots. With no scene either, the
    // search runs over the object's own children, does not find it and gives 0.
    const auto& list = self.parent_ ? self.parent_->children_
                                    : (self.scene_ ? self.scene_->MutableRoots() : self.children_);
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == &self) return int(i);
    return 0;
}

bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->Parent())
        if (t == &other) return true;
    return false;
}

}  // namespace rf
