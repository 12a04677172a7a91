#pragma once
// Materials: a shader kind, a main colour, an optional texture and named float and colour values;
// and the material slot of a renderer (shared asset versus the renderer's own copy).

#include <glm/vec4.hpp>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/render/Texture.h"

namespace rf {

/// The shader a material draws with.
enum class ShaderKind {
    Lit,          ///< lit by the directional light; opaque unless its alpha is below 1
    Unlit,        ///< colour and texture as they are; opaque unless its alpha is below 1
    Transparent,  ///< lit and always blended
    Sprite,       ///< unlit, blended, two-sided (sprites, text, particles)
    Sky,          ///< the sky behind everything: a vertical gradient or a panorama texture
};

/// Name of a shader kind as written in material files ("lit", "unlit", ...).
std::string_view ShaderKindName(ShaderKind kind);
/// Shader kind of a name; false when the name is unknown.
bool ParseShaderKind(std::string_view name, ShaderKind& out);

/// Named values the shaders read.
namespace MaterialProperty {
/// Sky: turn of the panorama about the vertical axis, in degrees.
inline constexpr std::string_view kRotation = "_Rotation";
/// Sky: colour at the bottom of the gradient (the main colour is the top).
inline constexpr std::string_view kBottomColor = "_BottomColor";
/// Sky: exponent of the gradient (1 is linear in the view direction's height).
inline constexpr std::string_view kExponent = "_Exponent";
/// Lit: 1 draws facets (one normal per triangle) even when the mesh has smooth normals.
inline constexpr std::string_view kFlat = "_Flat";
/// Lit: strength of the highlight (0 none).
inline constexpr std::string_view kSpecular = "_Specular";
/// Lit: sharpness of the highlight.
inline constexpr std::string_view kShininess = "_Shininess";
/// Blended kinds: 1 adds the colour instead of blending over.
inline constexpr std::string_view kAdditive = "_Additive";
}  // namespace MaterialProperty

/// What a shader draws with; renderers share one asset or hold their own copy.
class Material {
public:
    explicit Material(ShaderKind shader = ShaderKind::Lit);

    /// A copy with its own values (the texture is shared); named after this one.
    std::shared_ptr<Material> Clone() const;

    /// The shader kind.
    ShaderKind Shader() const { return shader_; }
    void SetShader(ShaderKind shader);
    /// The main colour, RGBA 0..1.
    const glm::vec4& MainColor() const { return color_; }
    void SetMainColor(const glm::vec4& color);
    /// The main texture, or nullptr.
    const std::shared_ptr<Texture>& MainTexture() const { return texture_; }
    void SetMainTexture(std::shared_ptr<Texture> texture);
    /// A named float, or `fallback` when unset.
    float GetFloat(std::string_view name, float fallback = 0.f) const;
    void SetFloat(std::string_view name, float value);
    bool HasFloat(std::string_view name) const;
    /// A named colour, or `fallback` when unset.
    glm::vec4 GetColor(std::string_view name, const glm::vec4& fallback = glm::vec4(1.f)) const;
    void SetColor(std::string_view name, const glm::vec4& color);
    bool HasColor(std::string_view name) const;
    /// The asset path or a descriptive name.
    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    /// True when the material draws blended (a blended kind, or a main alpha below 1).
    bool IsBlended() const;
    /// True for a material loaded as an asset, which renderers never change in place.
    bool IsAsset() const { return asset_; }
    /// Marks the material as a loaded asset (done by the asset loader).
    void MarkAsset() { asset_ = true; }
    /// Grows with every change.
    std::uint64_t Version() const { return version_; }

    /// The named values that decide how the material is drawn, read by name once per change.
    struct Look {
        bool flat = false;       ///< kFlat above one half
        bool additive = false;   ///< kAdditive above one half
        float specular = 0.f;    ///< kSpecular
        float shininess = 32.f;  ///< kShininess
    };
    /// The look of the material's current values.
    const Look& Resolved() const;

private:
    ShaderKind shader_;
    glm::vec4 color_{1.f};
    std::shared_ptr<Texture> texture_;
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, glm::vec4, std::less<>> colors_;
    std::string name_;
    std::uint64_t version_ = 1;
    mutable Look look_;
    mutable std::uint64_t lookVersion_ = 0;  // the version look_ was read at; 0 never
    bool asset_ = false;
};

/// Finds a texture by the path written in a material file, or says why there is none.
using TextureResolver = std::function<Result<std::shared_ptr<Texture>>(const std::string& path)>;

/// Reads a material from JSON: {"shader": "lit" | "unlit" | "transparent" | "sprite" | "sky",
/// "color": [r, g, b(, a)] or "#RRGGBB[AA]", "texture": an image asset path (no extension),
/// "floats": {name: number}, "colors": {name: colour}}. A failure naming the key on an unknown
/// key, a wrong type or a texture that fails.
Result<std::shared_ptr<Material>> ParseMaterial(const nlohmann::json& json,
                                                const TextureResolver& textures);
/// Finds textures as files under `assetRoot`: the path as written, or with .png, .jpg, .jpeg
/// added; a path that leaves the folder is refused.
TextureResolver FileTextureResolver(std::string assetRoot);
/// Reads a material file and marks it as an asset; a failure naming file and key.
Result<std::shared_ptr<Material>> LoadMaterialFile(const std::string& path,
                                                   const TextureResolver& textures);

/// The engine's shared material of a kind (white, no texture), used where none is given.
const std::shared_ptr<Material>& DefaultMaterial(ShaderKind kind);

}  // namespace rf
