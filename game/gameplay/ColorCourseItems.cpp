/*
 * Gives the course its colour switches and ball pads, along with a helper that tints a renderer. A
 * switch platform picks its colour at the start, and both trigger and collision contacts lead to
 * one method, where the player's state decides between a plain recolouring and a recolouring that
 * can break the platform. A pad draws its ball count once and hands it over at the first contact.
 * Both pieces use a flag to act once, because further contacts may still arrive around their
 * removal.
 */
#include "game/gameplay/ColorCourseItems.h"

#include "engine/core/Core.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "game/common/RandomExtensions.h"
#include "game/gameplay/ColorBallPlayer.h"
#include "game/gameplay/ColorBlock.h"

namespace ringfall {

using namespace CharacterStateExtensions;

namespace {
ColorBallPlayer* PlayerOf(rf::GameObject* other) {
    // The tag filters out other objects before the component lookup; callers take nullptr to mean
    // that the contact is not the player's.
    if (!other || !other->CompareTag(kPlayerTag)) return nullptr;
    return other->GetComponent<ColorBallPlayer>();
}
}  // namespace

void ColorSwitchGround::Start() {
    if (randomSkinId) skinId = RandomExtensions::RandomRange(0, int(skins.size()));
    for (auto& ref : skinRenderers) {
        rf::Renderer* r = ref.Get();
        if (!r) continue;
        // Sprites are tinted from spriteSkins while other renderers take a material from skins, so
        // both lists must use the same colour order. An index beyond the matching list leaves that
        // renderer's look unchanged.
        if (auto* sprite = dynamic_cast<rf::SpriteRenderer*>(r)) {
            if (skinId >= 0 && skinId < int(spriteSkins.size()))
                sprite->SetColor(spriteSkins[std::size_t(skinId)]);
        } else if (skinId >= 0 && skinId < int(skins.size()) && skins[std::size_t(skinId)]) {
            r->SetSharedMaterial(skins[std::size_t(skinId)]);
        }
    }
}

void ColorSwitchGround::OnTriggerEnter(rf::Collider& other) {
    TryPlayer(&other.GetGameObject());
}

void ColorSwitchGround::OnCollisionEnter(const rf::Collision& collision) {
    TryPlayer(collision.gameObject);
}

void ColorSwitchGround::TryPlayer(rf::GameObject* other) {
    if (ColorBallPlayer* player = PlayerOf(other)) SwitchPlayerColor(*player);
}

void ColorSwitchGround::SwitchPlayerColor(ColorBallPlayer& player) {
    CharacterState state = player.PlayerState();
    // Before play starts the platform only recolours the stack and stays whole, so it can do so
    // again at later contacts.
    if (IsReady(state)) {
        player.SwitchColor(skinId);
        return;
    }
    if (!IsPlaying(state) || broken_) return;
    player.SwitchColor(skinId);
    // With the option off, broken_ is never set, and every new contact while playing recolours the
    // stack again.
    if (!destroyOnSwitchColor) return;
    broken_ = true;
    // A trigger contact raises no collision on the player, so without this call a platform entered
    // as a trigger would give no bounce.
    player.BounceOnContact();
    for (auto& ref : skinRenderers) {
        rf::Renderer* r = ref.Get();
        if (!r) continue;
        rf::GameObject& piece = r->GetGameObject();
        auto& body = piece.AddComponent<rf::Rigidbody>();
        // Pieces must leave the platform before it is destroyed below, or they would vanish with
        // it instead of falling.
        piece.GetTransform().SetParent(nullptr, true);
        if (auto* own = GetComponent<rf::Collider>()) own->SetEnabled(false);
        body.SetUseGravity(true);
        body.SetAngularVelocity(rf::Random::OnUnitSphere());
        body.SetVelocity(playerHitVelocity);
        rf::Destroy(&piece, kPieceSeconds);
    }
    rf::Destroy(&GetGameObject());
}

void ColorAddBalls::Start() {
    // Drawn once and kept, so the number on the label is the number of balls handed over at the
    // contact.
    addBalls = addBallRange.RandomInt();
    if (rf::TextMesh* label = text.Get()) label->SetText(rf::Log::Format(kAddBallsText, addBalls));
}

void ColorAddBalls::OnCollisionEnter(const rf::Collision& collision) {
    ColorBallPlayer* player = PlayerOf(collision.gameObject);
    if (!player || used_) return;
    used_ = true;  // two contacts in one step give the balls once
    player->BounceOnContact();
    player->SpawnBall(addBalls);
    rf::Destroy(&GetGameObject());
}

void ColorRenderer::RenderColor(const glm::vec4& color) {
    color_ = color;
    // Without a meshObject the component's own object is tinted. The colour is remembered even if
    // the target has no renderer.
    rf::GameObject* target = meshObject ? meshObject.Get() : &GetGameObject();
    if (auto* r = target->GetComponent<rf::Renderer>()) r->GetMaterial().SetMainColor(color);
}

RF_COMPONENT(ColorSwitchGround) {
    // The lower bound admits the neutral index -1, which matches no entry of skins or spriteSkins,
    // so the renderers keep their own look. With randomSkinId on, Start replaces the value given
    // here.
    t.Field("skinId", &ColorSwitchGround::skinId, ColorBlockGround::kNeutral,
            ColorBlockGround::kMaxSkinId);
    t.Field("skinRenderers", &ColorSwitchGround::skinRenderers);
    t.Field("skins", &ColorSwitchGround::skins);
    t.Field("spriteSkins", &ColorSwitchGround::spriteSkins);
    t.Field("randomSkinId", &ColorSwitchGround::randomSkinId);
    t.Field("destroyOnSwitchColor", &ColorSwitchGround::destroyOnSwitchColor);
    t.Field("playerHitVelocity", &ColorSwitchGround::playerHitVelocity);
}

RF_COMPONENT(ColorAddBalls) {
    t.Field("text", &ColorAddBalls::text);
    t.Field("addBallRange", &ColorAddBalls::addBallRange);
    t.Check([](const ColorAddBalls& a) {
        return a.addBallRange.OutsideCount("addBallRange", 0.f, ColorBallPlayer::kMaxAddedBalls);
    });
}

RF_COMPONENT(ColorRenderer) {
    t.Field("meshObject", &ColorRenderer::meshObject);
}

}  // namespace ringfall
