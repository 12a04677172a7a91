/*
 * Shows text in the world by rasterizing it into a texture and drawing that on a quad. Refresh
 * compares the fields with what was last drawn and, on a change, takes the picture from a small
 * list shared by all labels or rasterizes a new one. Collect, WorldSize and GetTexture refresh
 * first, while QuadMatrix and WorldBounds are const and work from the image and line height the
 * last refresh left behind.
 */
#include "engine/render/TextMesh.h"

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/scene/Assets.h"
#include "engine/core/scene/FieldTraits.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/RenderSystem.h"
#include "engine/text/TextSystem.h"

namespace rf {

namespace {

constexpr const char* kTextFailed = "Text on '{0}' cannot be drawn: {1}";
constexpr const char* kNoFont = "no font face opens";
/// The outline a label may ask for, in pixels at its font size.
constexpr int kMaxOutline = 64;

// An empty fontFile means that no font was named or that none was found; both get the default face
// in bold. The outline colour has no place in these settings, so Refresh and the kept labels
// compare it separately.
TextSettings SettingsOf(const TextMesh& t, const std::string& fontFile) {
    TextSettings s;
    // A label names a font file, or takes the default face in bold.
    s.font = fontFile.empty() ? std::string(kDefaultFontName) : fontFile;
    s.bold = fontFile.empty();
    s.fontSize = std::clamp(t.fontSize, 1, kMaxTextSize);
    s.color = t.color;
    s.outlineSize = std::clamp(t.outlineWidth, 0, kMaxOutline);
    s.alignment = UpperAnchorOf(t.alignment);
    s.lineSpacing = t.lineSpacing;
    s.richText = t.richText;
    return s;
}

// Equal to the last bits: a NaN colour is the same colour twice, not a change every frame.
template <class T>
bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// Decides whether a picture can be reused, so a setting that affects the drawing must be compared
// here, or labels would keep showing the old look.
bool SameSettings(const TextSettings& a, const TextSettings& b) {
    return a.font == b.font && a.fontSize == b.fontSize && SameBits(a.color, b.color) &&
           a.bold == b.bold && a.alignment == b.alignment &&
           SameBits(a.lineSpacing, b.lineSpacing) && a.richText == b.richText && a.wrap == b.wrap &&
           SameBits(a.rectSize, b.rectSize) && a.outlineSize == b.outlineSize;
}

// The last label images made: every pad of a course shows one of a few labels ("+3"), which is
// drawn and flattened once, not once per pad.
struct DrawnLabel {
    std::uint64_t generation = 0;
    std::string text;
    TextSettings settings;
    glm::vec4 outline{0.f};
    Image image;
    int lineHeight = 0;
};
constexpr std::size_t kKeptLabels = 16;

// One list for all TextMesh objects, ordered from most to least recently used, which makes the
// last entry the one to drop.
std::vector<DrawnLabel>& KeptLabels() {
    static std::vector<DrawnLabel> labels;
    return labels;
}

}  // namespace

void TextMesh::Refresh() {
    // The file search runs only when the font name changes, not on every frame.
    if (font != fontName_) {
        fontName_ = font;
        fontFile_.clear();
        if (!font.empty()) {
            if (auto file = Assets::FindFile(font, {".ttf", ".otf"})) fontFile_ = *file;
        }
    }
    const TextSettings settings = SettingsOf(*this, fontFile_);
    // drawn_ forces the first pass through: a new label whose fields equal the initial drawn
    // values would otherwise count as already drawn.
    if (drawn_ && text == drawnText_ && SameSettings(settings, drawnSettings_) &&
        SameBits(outlineColor, drawnOutline_))
        return;
    drawn_ = true;
    drawnText_ = text;
    drawnSettings_ = settings;
    drawnOutline_ = outlineColor;
    // Clamping keeps filtering at the quad's border from mixing in pixels of the opposite edge.
    texture_.wrap = TextureWrap::Clamp;
    FontLibrary* fonts = RenderSystem::Current() ? TextSystem::Fonts() : nullptr;
    if (!fonts) return;
    // Assigning a new image below also replaces its version, so the old number is saved here and
    // then raised by one.
    const std::uint64_t version = texture_.Pixels().version;
    auto& kept = KeptLabels();
    for (std::size_t i = 0; i < kept.size(); ++i) {
        const DrawnLabel& k = kept[i];
        if (k.generation == fonts->Generation() && k.text == text &&
            SameSettings(k.settings, settings) && SameBits(k.outline, outlineColor)) {
            failed_ = false;
            texture_.Pixels() = k.image;
            texture_.Pixels().version = version + 1;
            lineHeightPx_ = k.lineHeight;
            texture_.MarkChanged();
            // Moves the hit to the front and shifts those before it back by one: with i = 2, A B C
            // D becomes C A B D. It must come after the copies above, because k refers to slot i,
            // whose content changes here.
            std::rotate(kept.begin(), kept.begin() + long(i), kept.begin() + long(i) + 1);
            return;
        }
    }
    const TextBitmap bitmap = RasterizeText(*fonts, text, settings);
    if (bitmap.fontMissing) {
        // Logs once per run of failures; the next successful draw clears the flag.
        if (!failed_) Log::Error(kTextFailed, Name(), kNoFont);
        failed_ = true;
        texture_.Pixels() = Image{};
        texture_.MarkChanged();
        return;
    }
    failed_ = false;
    texture_.Pixels() = FlattenText(bitmap, outlineColor);
    texture_.Pixels().version = version + 1;
    lineHeightPx_ = LineHeight(*fonts, settings);
    texture_.MarkChanged();
    // Dropping the oldest entry before inserting keeps the list at 16 or fewer.
    if (kept.size() == kKeptLabels) kept.pop_back();
    kept.insert(kept.begin(), DrawnLabel{fonts->Generation(), text, settings, outlineColor,
                                         texture_.Pixels(), lineHeightPx_});
}

const Texture& TextMesh::GetTexture() {
    Refresh();
    return texture_;
}

glm::vec2 TextMesh::WorldSize() {
    Refresh();
    const Image& image = texture_.GetImage();
    if (!image.Valid() || lineHeightPx_ <= 0) return glm::vec2(0.f);
    // One line height in pixels maps to characterSize: with 80 pixels per line and characterSize
    // 1, a 240 by 80 image measures 3 by 1.
    const float scale = characterSize / float(lineHeightPx_);
    return glm::vec2(float(image.width), float(image.height)) * scale;
}

glm::mat4 TextMesh::QuadMatrix() const {
    const Image& image = texture_.GetImage();
    if (!image.Valid() || lineHeightPx_ <= 0) return glm::mat4(0.f);
    const float scale = characterSize / float(lineHeightPx_);
    const glm::vec2 size = glm::vec2(float(image.width), float(image.height)) * scale;
    const int a = int(anchor);
    // The quad is centred on its origin; move it so the anchor point sits at the object.
    const float column = float(a % 3), row = float(a / 3);
    // Anchor values count along rows of three. Value 0 shifts the quad by half its width to +x and
    // half its height to -y, so the object sits at its upper left corner; value 4 shifts nothing.
    const glm::vec2 offset((1.f - column) * 0.5f * size.x, (row - 1.f) * 0.5f * size.y);
    glm::mat4 m = glm::translate(GetTransform().LocalToWorldMatrix(), glm::vec3(offset, 0.f));
    return glm::scale(m, glm::vec3(size, 1.f));
}

void TextMesh::Collect(RenderQueue& queue, const CameraView&) {
    static const std::shared_ptr<const Mesh> quad = BuiltinMesh("quad");
    // Must run before QuadMatrix, which reads the image size and line height set here.
    Refresh();
    if (!texture_.GetImage().Valid()) return;
    const Material* material = DrawnMaterial(0);
    if (!material) material = DefaultMaterial(ShaderKind::Sprite).get();
    // The tint is white because the text and outline colours are already in the pixels.
    queue.AddMesh(*quad, *material, QuadMatrix(), glm::vec4(1.f), &texture_, sortingOrder);
}

bool TextMesh::WorldBounds(glm::vec3& center, float& radius) const {
    // With no picture yet there is no size to cull by; returning false keeps the label drawn, so
    // Collect gets to make the picture.
    if (!texture_.GetImage().Valid()) return false;
    const glm::mat4 m = QuadMatrix();
    center = glm::vec3(m[3]);
    radius =
        0.5f * glm::length(glm::vec2(glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1]))));
    return true;
}

RF_COMPONENT(TextMesh) {
    t.Base<Renderer>();
    t.Field("text", &TextMesh::text);
    t.Field("fontSize", &TextMesh::fontSize);
    t.Field("characterSize", &TextMesh::characterSize);
    t.Field("color", &TextMesh::color);
    t.Field("anchor", &TextMesh::anchor);
    t.Field("alignment", &TextMesh::alignment);
    t.Field("lineSpacing", &TextMesh::lineSpacing);
    t.Field("richText", &TextMesh::richText);
    t.Field("outlineWidth", &TextMesh::outlineWidth);
    t.Field("outlineColor", &TextMesh::outlineColor);
    t.Field("font", &TextMesh::font);
}

}  // namespace rf
