/*
 * Holds what a material draws with and reads materials from JSON. Each setter defined here raises
 * the version, which Resolved compares with the one its cached look was read at. Loading runs from
 * LoadMaterialFile through ParseMaterial, which hands a texture path to the resolver it was given;
 * FileTextureResolver makes one that searches an asset folder. DefaultMaterial keeps one shared
 * material per shader kind.
 */
#include "engine/render/Material.h"

#include "engine/core/Json.h"

#include <array>
#include <filesystem>
#include <fstream>

#include "engine/core/scene/Assets.h"
#include "engine/text/ColorText.h"

namespace rf {

namespace {

struct KindName {
    ShaderKind kind;
    std::string_view name;
};

// Serves the name lookup in both directions and lists the kinds DefaultMaterial builds. A new kind
// needs an entry here, and the size 5 must grow here and in DefaultMaterial.
constexpr std::array<KindName, 5> kKindNames = {{
    {ShaderKind::Lit, "lit"},
    {ShaderKind::Unlit, "unlit"},
    {ShaderKind::Transparent, "transparent"},
    {ShaderKind::Sprite, "sprite"},
    {ShaderKind::Sky, "sky"},
}};

// A colour as [r, g, b] or [r, g, b, a] numbers, or a colour text.
bool ReadColor(const nlohmann::json& value, glm::vec4& out) {
    if (value.is_string()) return ParseColorText(value.get<std::string>(), out);
    if (!value.is_array() || value.size() < 3 || value.size() > 4) return false;
    // Alpha starts at 1, so [1, 0, 0] reads as (1, 0, 0, 1). The numbers gather in a local so that
    // out stays untouched when a later element is not a number.
    glm::vec4 color(1.f);
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (!value[i].is_number()) return false;
        color[int(i)] = value[i].get<float>();
    }
    out = color;
    return true;
}

}  // namespace

std::string_view ShaderKindName(ShaderKind kind) {
    for (const KindName& k : kKindNames) {
        if (k.kind == kind) return k.name;
    }
    return "lit";
}

// Leaves out as it was when the name is unknown; the comparison is case-sensitive.
bool ParseShaderKind(std::string_view name, ShaderKind& out) {
    for (const KindName& k : kKindNames) {
        if (k.name == name) {
            out = k.kind;
            return true;
        }
    }
    return false;
}

Material::Material(ShaderKind shader) : shader_(shader) {}

// Copies every member, then resets those that belong to the original's identity. The copy is no
// asset, even when made from one, so its holder may change it in place.
std::shared_ptr<Material> Material::Clone() const {
    auto copy = std::make_shared<Material>(*this);
    copy->asset_ = false;
    copy->version_ = 1;
    // Must be reset along with the version. If the original was resolved at version 5 and the copy
    // kept that 5, four setter calls would bring the copy from 1 to 5 and Resolved would return
    // the old look.
    copy->lookVersion_ = 0;
    copy->name_ = name_ + " (Instance)";
    return copy;
}

void Material::SetShader(ShaderKind shader) {
    shader_ = shader;
    version_++;
}

void Material::SetMainColor(const glm::vec4& color) {
    color_ = color;
    version_++;
}

void Material::SetMainTexture(std::shared_ptr<Texture> texture) {
    texture_ = std::move(texture);
    version_++;
}

const Material::Look& Material::Resolved() const {
    // The lookups by name run only if a setter was called since the last read. The returned
    // reference points at the cache, so its values change when a later call reads them again.
    if (lookVersion_ != version_) {
        look_.flat = GetFloat(MaterialProperty::kFlat) > 0.5f;
        look_.additive = GetFloat(MaterialProperty::kAdditive) > 0.5f;
        look_.specular = GetFloat(MaterialProperty::kSpecular);
        look_.shininess = GetFloat(MaterialProperty::kShininess, 32.f);
        lookVersion_ = version_;
    }
    return look_;
}

float Material::GetFloat(std::string_view name, float fallback) const {
    auto it = floats_.find(name);
    return it == floats_.end() ? fallback : it->second;
}

void Material::SetFloat(std::string_view name, float value) {
    // The map's std::less<> lets a string_view be looked up directly; a std::string is built only
    // when a new name is inserted.
    auto it = floats_.find(name);
    if (it == floats_.end()) {
        floats_.emplace(std::string(name), value);
    } else {
        it->second = value;
    }
    // Rises even when the value is the same as before, so setting a float repeatedly makes
    // Resolved read the look again each time.
    version_++;
}

bool Material::HasFloat(std::string_view name) const {
    return floats_.find(name) != floats_.end();
}

glm::vec4 Material::GetColor(std::string_view name, const glm::vec4& fallback) const {
    auto it = colors_.find(name);
    return it == colors_.end() ? fallback : it->second;
}

void Material::SetColor(std::string_view name, const glm::vec4& color) {
    auto it = colors_.find(name);
    if (it == colors_.end()) {
        colors_.emplace(std::string(name), color);
    } else {
        it->second = color;
    }
    version_++;
}

bool Material::HasColor(std::string_view name) const {
    return colors_.find(name) != colors_.end();
}

bool Material::IsBlended() const {
    // Sky is kept out of the alpha test: a main alpha of 0.5 makes a lit or unlit material
    // blended, but not a sky.
    return shader_ == ShaderKind::Transparent || shader_ == ShaderKind::Sprite ||
           (shader_ != ShaderKind::Sky && color_.a < 1.f);
}

// Stops at the first bad entry and drops the partly filled material. Keys left out keep the
// defaults: lit, white, no texture.
Result<std::shared_ptr<Material>> ParseMaterial(const nlohmann::json& json,
                                                const TextureResolver& textures) {
    if (!json.is_object()) {
        return Fail("a material is a JSON object");
    }
    auto material = std::make_shared<Material>();
    for (const auto& [key, value] : json.items()) {
        // Skipped ahead of the other tests, as the final else would refuse it as unknown.
        if (key == kGeneratedKey) continue;
        if (key == "shader") {
            ShaderKind kind;
            if (!value.is_string() || !ParseShaderKind(value.get<std::string>(), kind)) {
                return Fail("shader: expected one of lit, unlit, transparent, sprite, sky");
            }
            material->SetShader(kind);
        } else if (key == "color") {
            glm::vec4 color;
            if (!ReadColor(value, color)) {
                return Fail("color: expected [r, g, b(, a)] or a colour text");
            }
            material->SetMainColor(color);
        } else if (key == "texture") {
            if (!value.is_string()) {
                return Fail("texture: expected a path");
            }
            // An empty std::function throws when called, so a texture without a resolver fails
            // here. A material that names no texture can be parsed without one.
            if (!textures) return Fail("texture: " + value.get<std::string>());
            Result<std::shared_ptr<Texture>> texture = textures(value.get<std::string>());
            if (!texture) return Fail("texture: " + texture.Error());
            material->SetMainTexture(*std::move(texture));
        } else if (key == "floats") {
            if (!value.is_object()) {
                return Fail("floats: expected an object of numbers");
            }
            for (const auto& [name, number] : value.items()) {
                if (!number.is_number()) {
                    return Fail("floats." + name + ": expected a number");
                }
                // Names are not checked against MaterialProperty: a misspelt one is stored without
                // an error, and Resolved goes on using its fallback.
                material->SetFloat(name, number.get<float>());
            }
        } else if (key == "colors") {
            if (!value.is_object()) {
                return Fail("colors: expected an object of colours");
            }
            for (const auto& [name, entry] : value.items()) {
                glm::vec4 color;
                if (!ReadColor(entry, color)) {
                    return Fail("colors." + name + ": expected [r, g, b(, a)] or a colour text");
                }
                material->SetColor(name, color);
            }
        } else {
            return Fail("unknown key " + key);
        }
    }
    return material;
}

TextureResolver FileTextureResolver(std::string assetRoot) {
    // The lambda owns its copy of the root, so the resolver may outlive the string it was made
    // from.
    return [root = std::move(assetRoot)](
               const std::string& texturePath) -> Result<std::shared_ptr<Texture>> {
        // The empty extension comes first, so a path written in full is tried as it stands. "wall"
        // is tried as wall, wall.png, wall.jpg and wall.jpeg, and the first regular file is
        // loaded, even if it then fails to decode.
        for (const char* ext : {"", ".png", ".jpg", ".jpeg"}) {
            const Result<ResolvedPath> file =
                DataFolder::ResolveIn(root, texturePath + ext, kAssetFolderLabel);
            if (!file)
                return Fail(texturePath + ": texture paths stay inside the asset folder (" +
                            file.Error() + ")");
            std::error_code ec;
            // With an error code this returns false on a file system error and does not throw, so
            // the search moves on to the next extension.
            if (std::filesystem::is_regular_file(file->path, ec))
                return LoadTextureFile(file->path.string());
        }
        return Fail("no image " + texturePath + " (.png, .jpg or .jpeg)");
    };
}

Result<std::shared_ptr<Material>> LoadMaterialFile(const std::string& path,
                                                   const TextureResolver& textures) {
    std::ifstream file(path);
    if (!file) {
        return Fail("cannot open " + path);
    }
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    Result<Json> parsed = json::TryParse(text);
    if (!parsed) {
        const std::string& why = parsed.Error();
        return Fail(path + ": " + (why == json::kMalformedJson ? "not valid JSON" : why));
    }
    Result<std::shared_ptr<Material>> material = ParseMaterial(*parsed, textures);
    if (!material) return Fail(path + ": " + material.Error());
    (*material)->SetName(path);
    (*material)->MarkAsset();
    return material;
}

// The array is built on the first call, and C++ guarantees that concurrent first calls build it
// once. Callers share the same objects, which are marked as assets so that renderers do not change
// them in place.
const std::shared_ptr<Material>& DefaultMaterial(ShaderKind kind) {
    static const std::array<std::shared_ptr<Material>, 5> defaults = [] {
        std::array<std::shared_ptr<Material>, 5> made;
        for (const KindName& k : kKindNames) {
            auto m = std::make_shared<Material>(k.kind);
            m->SetName(std::string("Default-") + std::string(k.name));
            m->MarkAsset();
            // Stored by enum value and not by table order, to match the index in the return below.
            // This needs the enum's values to run from 0 to 4 without gaps.
            made[std::size_t(k.kind)] = std::move(m);
        }
        return made;
    }();
    return defaults[std::size_t(kind)];
}

}  // namespace rf
