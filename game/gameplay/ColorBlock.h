#pragma once
// Rings of the tower and their segments: a ring spins, draws the balls it gives, keeps a marker
// on the segment of the player's colour and shatters at a correct landing.

#include <glm/vec3.hpp>

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/gameplay/NoxaRangeProperty.h"

namespace rf {
class Material;
class Renderer;
class SpriteRenderer;
class TextMesh;
class Transform;
}  // namespace rf

namespace ringfall {

class ColorBlockGround;

/// A ring: spins about its local z axis (its Rotator), holds segments, shows the balls it gives
/// and breaks once when the stack lands on a segment of its colour or a neutral one.
class ColorBlockGroup final : public rf::Component {
public:
    /// Degrees between a segment's own z angle and the middle of its face.
    static constexpr float kSegmentCenterOffset = -30.f;
    /// Seconds the pieces of a broken ring fall before they are removed.
    static constexpr float kPieceSeconds = 2.f;
    /// Neutral segments give this many times the ring's balls (truncated).
    static constexpr float kNeutralFactor = 1.5f;

    rf::Ref<rf::Transform> hitCenterHolder;  ///< turned about its z towards the player's colour
    rf::Ref<rf::Transform> hitCenter;        ///< the marker, at the ring's radius on the holder's y
    rf::Ref<rf::TextMesh> addBallText;       ///< the "+N" label
    rf::Ref<rf::SpriteRenderer> addBallSprite;  ///< the label's background
    NoxaRangeProperty randomRadiusRange;        ///< range of the ring's radius
    bool randomRadius = true;  ///< draw the radius (off: the segments keep their template scale)
    NoxaRangeProperty rotatorEulerSpeedZ{90.f, 150.f};  ///< degrees per second of the spin
    glm::vec3 playerHitVelocity{0.f, -6.f, -6.f};       ///< velocity of the falling pieces
    NoxaRangeProperty addBallsRange{5.f, 10.f};         ///< balls the ring gives
    bool randomStartAngle = false;  ///< turn the ring to a random angle on its first frame

    /// The ring's radius: scales the coloured segments and places the marker.
    float radius = 0.f;
    /// Per colour index, the local z angle of that colour's segment (0 without one).
    std::vector<float> skinAngles;
    /// The drawn number of balls.
    int addBalls = 0;

    /// True once the ring has shattered ("Hitted" spelt so because callers rely on it).
    bool IsHitted() const { return hitted_; }
    /// Turns the marker holder to (0, 0, angle) and puts the marker at (0, radius, 0).
    void SetHitCenter(float markerRadius, float angle);
    /// Draws the ring's balls, writes the label and prepares the segments.
    void SetupAddBalls();
    /// Breaks the ring once: its "Ground" children fall away and the ring is removed.
    void Shatter();

    /// Starts the spin, draws the radius and the balls, places the label and the marker.
    void Start() override;
    /// Turns the marker to the segment of the player's colour.
    void Update() override;
    /// Removes the label that left the ring.
    void OnDestroy() override;

private:
    bool hitted_ = false;
    bool colorOutOfRangeLogged_ = false;
    float appliedRadius_ = -1.f;
    float appliedAngle_ = 0.f;
};

/// A segment of a ring: a colour index (kNeutral for a neutral one) and the balls it gives. Lands
/// the stack on its ring through the player's landing rule.
class ColorBlockGround final : public rf::Component {
public:
    /// The colour index of a neutral segment.
    static constexpr int kNeutral = -1;
    /// The highest colour index a scene file may give (per-colour tables are sized by it).
    static constexpr int kMaxSkinId = 255;

    int skinId = 0;                                    ///< colour index, or kNeutral
    std::vector<std::shared_ptr<rf::Material>> skins;  ///< segment material per colour index
    int addBallValue = 0;  ///< balls given by a correct landing (set by the ring)

    /// The segment's renderer, or nullptr.
    rf::Renderer* SkinRenderer() const;
    /// The ring, or nullptr.
    ColorBlockGroup* Group() const;

    /// Takes its renderer and its ring.
    void Awake() override;
    /// Takes the material of its colour (a neutral segment keeps its own).
    void Start() override;
    /// A landing of the stack: shatters the ring on a match, then the landing rule.
    void OnCollisionEnter(const rf::Collision& collision) override;

private:
    rf::Ref<rf::Renderer> renderer_;
    rf::Ref<ColorBlockGroup> group_;
};

}  // namespace ringfall
