#pragma once
// Small pieces of the course: switch platforms that give the stack their colour, pads that add
// balls, and a component that colours a renderer.

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/gameplay/NoxaRangeProperty.h"

namespace rf {
class GameObject;
class Material;
class Renderer;
class TextMesh;
}  // namespace rf

namespace ringfall {

class ColorBallPlayer;

/// A platform of one colour: gives it to the stack it touches; under a playing stack it then
/// breaks into falling pieces unless told to stay.
class ColorSwitchGround final : public rf::Component {
public:
    /// Seconds the pieces fall before they are removed.
    static constexpr float kPieceSeconds = 2.f;

    int skinId = 0;                                    ///< the platform's colour index
    std::vector<rf::Ref<rf::Renderer>> skinRenderers;  ///< the visible parts (the pieces)
    std::vector<std::shared_ptr<rf::Material>> skins;  ///< per colour, for mesh parts
    std::vector<glm::vec4> spriteSkins;                ///< per colour, for sprite parts
    bool randomSkinId = true;                          ///< draw the colour on the first frame
    bool destroyOnSwitchColor = true;                  ///< break after recolouring a playing stack
    glm::vec3 playerHitVelocity{0.f, -6.f, -6.f};      ///< velocity of the pieces

    /// Applies the platform to the stack: playing, recolour (and break); ready, recolour only.
    void SwitchPlayerColor(ColorBallPlayer& player);

    /// Draws the colour (when asked) and paints the parts.
    void Start() override;
    /// The stack passing through applies the platform.
    void OnTriggerEnter(rf::Collider& other) override;
    /// The stack landing on it applies the platform.
    void OnCollisionEnter(const rf::Collision& collision) override;

private:
    void TryPlayer(rf::GameObject* other);
    bool broken_ = false;
};

/// A pad that adds its balls to the stack at the first contact and disappears.
class ColorAddBalls final : public rf::Component {
public:
    rf::Ref<rf::TextMesh> text;      ///< the "+N" label
    NoxaRangeProperty addBallRange;  ///< range of the number of balls
    /// The drawn number of balls.
    int addBalls = 0;

    /// Draws the number of balls and writes the label.
    void Start() override;
    /// Gives the balls to the stack and removes the pad.
    void OnCollisionEnter(const rf::Collision& collision) override;

private:
    bool used_ = false;
};

/// Colours the own material instance of a renderer (of meshObject, or of its own object).
class ColorRenderer : public rf::Component {
public:
    rf::Ref<rf::GameObject> meshObject;

    /// The last colour rendered (all zero at first).
    const glm::vec4& Color() const { return color_; }
    /// Stores the colour and sets it on the renderer's own material.
    virtual void RenderColor(const glm::vec4& color);

private:
    glm::vec4 color_{0.f};
};

}  // namespace ringfall
