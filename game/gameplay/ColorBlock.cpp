/*
 * Runs the rings of the tower from their random setup to their break-up. On its first frame a ring
 * draws its spin, radius and ball count and hands the balls and scale down to its segments,
 * recording the angle of each coloured one. Every frame it then looks up the player's shared
 * colour index in those angles to turn its marker. A segment that the player touches decides
 * whether the ring shatters, then passes itself to the player's landing rule; the ring's hit flag
 * lets only the first matching contact count.
 */
#include "game/gameplay/ColorBlock.h"

#include <algorithm>

#include "engine/core/Core.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "game/common/RandomExtensions.h"
#include "game/gameplay/ColorBallPlayer.h"
#include "game/motion/Rotator.h"

namespace ringfall {

namespace {
// Detaches a piece and lets it fall with the given velocity and a random spin, for a while.
void DropPiece(rf::GameObject& piece, const glm::vec3& velocity, float seconds) {
    // Leaving the parent comes first, since the ring is destroyed right after its pieces are
    // dropped and would take its children with it. The world placement is kept, so the piece does
    // not jump.
    piece.GetTransform().SetParent(nullptr, true);
    for (rf::Collider* c : piece.GetComponents<rf::Collider>()) c->SetEnabled(false);
    auto& body = piece.AddComponent<rf::Rigidbody>();
    body.SetUseGravity(true);
    body.SetAngularVelocity(rf::Random::OnUnitSphere());
    body.SetVelocity(velocity);
    rf::Destroy(&piece, seconds);
}
}  // namespace

void ColorBlockGroup::SetHitCenter(float markerRadius, float angle) {
    // The applied values are stored even when the holder or the marker is missing, so Update does
    // not call this again each frame for such a ring.
    appliedRadius_ = markerRadius;
    appliedAngle_ = angle;
    if (rf::Transform* holder = hitCenterHolder.Get())
        holder->SetLocalEulerAngles({0.f, 0.f, angle});
    if (rf::Transform* marker = hitCenter.Get()) marker->SetLocalPosition({0.f, markerRadius, 0.f});
}

void ColorBlockGroup::Start() {
    hitted_ = false;
    if (auto* rotator = GetComponent<Rotator>()) {
        rotator->SetEnabled(true);
        // The sign gives either direction an even chance: a drawn speed of 120 spins the ring at
        // 120 or -120 degrees per second.
        float direction = RandomExtensions::Chance(0.5f) ? -1.f : 1.f;
        float speed = float(rotatorEulerSpeedZ.RandomInt());
        rotator->rotation = {0.f, 0.f, direction * speed};
    }
    // The order matters here: SetupAddBalls scales the segments by this radius, or sets the radius
    // itself when randomRadius is off, and SetHitCenter needs the final value.
    if (randomRadius) radius = randomRadiusRange.RandomFloat();
    SetupAddBalls();
    SetHitCenter(radius, kSegmentCenterOffset);

    ColorBallPlayer* player = ColorBallPlayer::MainPlayer();
    rf::TextMesh* label = addBallText.Get();
    rf::SpriteRenderer* sprite = addBallSprite.Get();
    // Reads addBalls, so it must follow SetupAddBalls. A shown label is detached to stay still
    // while the ring spins, and OnDestroy then has to remove it; a hidden one stays a child and
    // goes with the ring.
    if (player && player->multiBallMode && addBalls > 0) {
        if (label) label->GetTransform().SetParent(nullptr, true);
        if (sprite) sprite->SetEnabled(true);
    } else {
        if (label) label->GetGameObject().SetActive(false);
        if (sprite) sprite->GetGameObject().SetActive(false);
    }
    // After the label has left, so that it keeps the place the template gives it.
    if (randomStartAngle) GetTransform().Rotate({0.f, 0.f, rf::Random::Range(0.f, 360.f)});
}

void ColorBlockGroup::SetupAddBalls() {
    addBalls = addBallsRange.RandomInt();
    if (rf::TextMesh* label = addBallText.Get())
        label->SetText(rf::Log::Format(kAddBallsText, addBalls));

    std::vector<ColorBlockGround*> segments =
        GetGameObject().GetComponentsInChildren<ColorBlockGround>();
    // One angle per colour index in use: of the segments, and of the player's colours.
    std::size_t count = segments.size();
    // Segments with colours 0, 4 and -1 give a count of 3, raised to 5 by colour 4, and to 6 if
    // the player has six colours. The clamp to 0 keeps an index below -1 from turning into a huge
    // unsigned size.
    for (ColorBlockGround* s : segments)
        count = std::max(count, std::size_t(std::max(s->skinId + 1, 0)));
    if (ColorBallPlayer* player = ColorBallPlayer::MainPlayer())
        count = std::max(count, std::size_t(player->ColorCount()));
    skinAngles.assign(count, 0.f);

    if (!randomRadius) {
        // The template's scale stands; the marker sits at the first coloured segment's radius.
        radius = 1.f;
        for (ColorBlockGround* s : segments)
            if (s->skinId >= 0) {
                radius = s->GetTransform().LocalScale().x;
                break;
            }
    }
    for (ColorBlockGround* s : segments) {
        rf::Transform& t = s->GetTransform();
        if (s->skinId < 0) {
            // The cast drops the fraction: 7 balls make 10.5, so a neutral segment gives 10.
            s->addBallValue = int(float(addBalls) * kNeutralFactor);
            continue;
        }
        s->addBallValue = addBalls;
        // Only x and y follow the radius; the segment keeps its depth along z.
        if (randomRadius) t.SetLocalScale({radius, radius, t.LocalScale().z});
        // The index fits because the table was sized from the highest skinId above. If two
        // segments share a colour, the later one's angle stands.
        skinAngles[std::size_t(s->skinId)] = t.LocalEulerAngles().z;
    }
}

void ColorBlockGroup::Update() {
    int color = ColorBallPlayer::skinId;
    // The player's colour can lie outside the table, for instance when it is negative. The marker
    // then stays where it was, and the flag limits the warning to one per ring instead of one per
    // frame.
    if (color < 0 || color >= int(skinAngles.size())) {
        if (!colorOutOfRangeLogged_)
            rf::Log::Warning("[ColorBlockGroup] Colour {0} has no angle on ring '{1}'", color,
                             Name());
        colorOutOfRangeLogged_ = true;
        return;
    }
    // A segment at 90 degrees puts the marker at 60. A colour without a segment on this ring has
    // angle 0, so its marker stands at -30.
    float angle = skinAngles[std::size_t(color)] + kSegmentCenterOffset;
    // Exact comparison of floats works here because an unchanged colour yields the very same sum
    // each frame.
    if (angle == appliedAngle_ && radius == appliedRadius_) return;  // the marker stands there
    SetHitCenter(radius, angle);
}

void ColorBlockGroup::Shatter() {
    // Set before anything is dropped, the flag makes a second call do nothing, so no piece gets a
    // second body.
    if (hitted_) return;
    hitted_ = true;
    rf::Transform& t = GetTransform();
    // Runs from the last child to the first because DropPiece detaches children, which would shift
    // the indices still to come. Children without the ground tag stay attached and go with the
    // ring.
    for (int i = t.ChildCount() - 1; i >= 0; --i) {
        rf::Transform* child = t.GetChild(i);
        if (child && child->GetGameObject().CompareTag(kGroundTag))
            DropPiece(child->GetGameObject(), playerHitVelocity, kPieceSeconds);
    }
    rf::Destroy(&GetGameObject());
}

void ColorBlockGroup::OnDestroy() {
    // The label left the ring on the first frame; it goes with it.
    if (rf::TextMesh* label = addBallText.Get())
        if (!label->GetTransform().IsChildOf(GetTransform())) rf::Destroy(&label->GetGameObject());
}

rf::Renderer* ColorBlockGround::SkinRenderer() const {
    return renderer_.Get();
}
ColorBlockGroup* ColorBlockGround::Group() const {
    return group_.Get();
}

void ColorBlockGround::Awake() {
    renderer_ = rf::Ref<rf::Renderer>(GetComponent<rf::Renderer>());
    group_ = rf::Ref<ColorBlockGroup>(GetGameObject().GetComponentInParent<ColorBlockGroup>(true));
}

void ColorBlockGround::Start() {
    // An index outside the list or an empty entry leaves the renderer with the material it has.
    if (skinId >= 0 && skinId < int(skins.size()) && skins[std::size_t(skinId)])
        if (rf::Renderer* r = renderer_.Get()) r->SetSharedMaterial(skins[std::size_t(skinId)]);
}

void ColorBlockGround::OnCollisionEnter(const rf::Collision& collision) {
    rf::GameObject* other = collision.gameObject;
    if (!other || !other->CompareTag(kPlayerTag)) return;
    auto* player = other->GetComponent<ColorBallPlayer>();
    ColorBlockGroup* group = group_.Get();
    // Two segments of one ring can report contacts in the same landing; once the first has
    // shattered the ring, the second stops here and scores nothing.
    if (!player || !group || group->IsHitted() || player->LevelEnded()) return;
    if (skinId == ColorBallPlayer::skinId || skinId == kNeutral) {
        player->BounceOnContact();
        group->Shatter();
    }
    // Called on a mismatch too: the ring then stays whole, and the landing rule turns the contact
    // into a crash.
    player->HitBlockGround(*this);
}

RF_COMPONENT(ColorBlockGroup) {
    t.Field("hitCenterHolder", &ColorBlockGroup::hitCenterHolder);
    t.Field("hitCenter", &ColorBlockGroup::hitCenter);
    t.Field("addBallText", &ColorBlockGroup::addBallText);
    t.Field("addBallSprite", &ColorBlockGroup::addBallSprite);
    t.Field("randomRadiusRange", &ColorBlockGroup::randomRadiusRange);
    t.Field("randomRadius", &ColorBlockGroup::randomRadius);
    t.Field("rotatorEulerSpeedZ", &ColorBlockGroup::rotatorEulerSpeedZ);
    t.Field("playerHitVelocity", &ColorBlockGroup::playerHitVelocity);
    t.Field("addBallsRange", &ColorBlockGroup::addBallsRange);
    t.Check([](const ColorBlockGroup& g) {
        return g.addBallsRange.OutsideCount("addBallsRange", 0.f, ColorBallPlayer::kMaxAddedBalls);
    });
    t.Field("randomStartAngle", &ColorBlockGroup::randomStartAngle);
    t.Method("Shatter", &ColorBlockGroup::Shatter);
}

RF_COMPONENT(ColorBlockGround) {
    t.Field("skinId", &ColorBlockGround::skinId, ColorBlockGround::kNeutral,
            ColorBlockGround::kMaxSkinId);
    t.Field("skins", &ColorBlockGround::skins);
    t.Field("addBallValue", &ColorBlockGround::addBallValue, 0, ColorBallPlayer::kMaxAddedBalls);
}

}  // namespace ringfall
