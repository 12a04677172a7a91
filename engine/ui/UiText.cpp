/*
 * Rasterises text into a fill bitmap and an optional outline bitmap at the screen's pixel size,
 * and shows them on quads measured in canvas units. CurrentSettings gathers what shapes the
 * pixels; ContentChanged redraws them only when those settings or the text differ from the last
 * drawing. BuildMesh then places the quads and adds tint and alpha. The results depend on the
 * canvas scale, so that has to be set beforehand.
 */
#include "engine/ui/UiText.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/scene/FieldTraits.h"
#include "engine/text/TextSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFields.h"
#include "engine/ui/UiLookup.h"
#include "engine/ui/UiSystem.h"

namespace rf {

RF_COMPONENT(UiText) {
    t.Field("color", &UiText::color);
    t.Field("raycastTarget", &UiText::raycastTarget);
    t.Field("text", &UiText::text);
    t.Field("font", &UiText::font);
    t.Field("fontSize", &UiText::fontSize);
    t.Field("bold", &UiText::bold);
    t.Field("alignment", &UiText::alignment);
    t.Field("lineSpacing", &UiText::lineSpacing);
    t.Field("richText", &UiText::richText);
    t.Field("wrap", &UiText::wrap);
    t.Field("bestFit", &UiText::bestFit);
    t.Field("minFontSize", &UiText::minFontSize);
    t.Method("SetText", &UiText::SetText);
}

RF_COMPONENT(Outline) {
    t.Field("effectColor", &Outline::effectColor);
    t.Field("effectDistance", &Outline::effectDistance);
}

namespace {

// Screen pixels per canvas unit of the canvas above an element.
float CanvasScaleAbove(const GameObject& o) {
    for (const GameObject* p = &o; p; p = p->Parent()) {
        // Nested canvases are passed over, since only the root's scale counts. Without a root
        // canvas a unit is one pixel.
        if (const Canvas* c = FindExact<Canvas>(*p); c && c->IsRoot()) return c->ScaleFactor();
    }
    return 1.0f;
}

}  // namespace

FontLibrary* UiText::Fonts() const {
    return TextSystem::Fonts();
}

TextSettings UiText::CurrentSettings() const {
    // Texts are drawn at the screen's pixel size so they stay sharp on scaled canvases.
    const float scale = CanvasScale();
    TextSettings s;
    s.font = font;
    s.fontSize = std::max(1, static_cast<int>(std::lround(fontSize * scale)));
    // Alpha is applied when drawing, so fades need no new pixels; the pixels hold the colour as
    // bytes, so the setting does too.
    const Color32 c(color);
    s.color = Color(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, 1.0f).ToVec4();
    s.bold = bold;
    s.alignment = alignment;
    s.lineSpacing = lineSpacing;
    s.richText = richText;
    s.wrap = wrap;
    // Only the width is recorded, so without best fit a change of height alone doesn't force a
    // redraw.
    if (wrap) s.rectSize = {Rect().Size().x * scale, 0.0f};
    const Outline* outline = FindExact<Outline>(GetGameObject());
    if (outline && outline->IsActiveAndEnabled() && outline->effectDistance > 0.0f)
        s.outlineSize = std::max(1, static_cast<int>(std::lround(outline->effectDistance * scale)));
    if (bestFit) s.fontSize = FittedSize(s, Rect().Size() * scale);
    return s;
}

int UiText::FittedSize(const TextSettings& s, glm::vec2 room) const {
    FontLibrary* fonts = Fonts();
    if (!fonts) return s.fontSize;
    const int smallest = std::min(
        s.fontSize, std::max(1, static_cast<int>(std::lround(minFontSize * CanvasScale()))));
    // Fitting measures the text several times, so the last answer is reused while its inputs,
    // including the font library's generation, are unchanged. Zero means no answer is stored.
    if (fitSize_ > 0 && s == fitFor_ && text == fitText_ && room == fitRoom_ &&
        smallest == fitSmallest_ && fonts->Generation() == fitGeneration_)
        return fitSize_;
    auto fits = [&](int size) {
        TextSettings at = s;
        at.fontSize = size;
        const glm::vec2 block = MeasureText(*fonts, text, at);
        // Half a pixel of slack: the rectangle's size is rarely a whole number of pixels.
        return block.x <= room.x + 0.5f && block.y <= room.y + 0.5f;
    };
    // The largest size that fits, by halving (a text grows with its size); the smallest when
    // none does.
    int low = smallest, high = s.fontSize;
    if (!fits(high)) {
        // Throughout, high doesn't fit, and low fits or is the smallest. Between 10 and 20, with
        // 14 the largest that fits, the tries are 15, 12, 13 and 14, which leaves low at 14.
        while (low < high - 1) {
            const int middle = low + (high - low) / 2;
            (fits(middle) ? low : high) = middle;
        }
        high = low;
    }
    fitFor_ = s;
    fitText_ = text;
    fitRoom_ = room;
    fitSmallest_ = smallest;
    fitGeneration_ = fonts->Generation();
    fitSize_ = high;
    return high;
}

glm::vec2 UiText::PreferredSize() {
    FontLibrary* fonts = Fonts();
    if (!fonts) return glm::vec2(0.0f);
    // The scale must be set before the settings are read, as the walk that also sets it may not
    // have reached this text yet. The measured pixels are then divided back into canvas units.
    SetCanvasScale(CanvasScaleAbove(GetGameObject()));
    return MeasureText(*fonts, text, CurrentSettings()) / CanvasScale();
}

bool UiText::ContentChanged() {
    bool changed = false;
    const TextSettings settings = CurrentSettings();
    if (!hasRender_ || settings != rendered_ || text != renderedText_) {
        rendered_ = settings;
        renderedText_ = text;
        hasRender_ = true;
        changed = true;
        if (FontLibrary* fonts = Fonts()) {
            TextBitmap bitmap = RasterizeText(*fonts, text, settings);
            ++renders_;
            auto store = [&bitmap](std::shared_ptr<Image>& image, std::vector<uint8_t>& pixels) {
                // An empty bitmap drops its image. Otherwise the same Image object is refilled and
                // its version raised, which marks the new pixels for whoever holds it.
                if (pixels.empty()) {
                    image.reset();
                    return;
                }
                if (!image) image = std::make_shared<Image>();
                image->width = bitmap.width;
                image->height = bitmap.height;
                image->pixels = std::move(pixels);
                ++image->version;
            };
            store(fill_, bitmap.fill);
            store(outline_, bitmap.outline);
            blockSize_ = bitmap.blockSize;
            pad_ = std::max(0, settings.outlineSize);
        }
    }
    const Outline* outline = FindExact<Outline>(GetGameObject());
    const bool outlineOn = outline && outline->IsActiveAndEnabled();
    const Color outlineColor = outlineOn ? outline->effectColor : Color::Clear();
    // The outline's colour isn't in the settings: a new one changes the vertices alone, so it asks
    // for a new mesh without a redraw.
    if (outlineOn != builtOutlineOn_ || outlineColor != builtOutline_) changed = true;
    return changed;
}

void UiText::BuildMesh(UiMesh& mesh, std::vector<Part>& parts, const rf::Rect& rect,
                       Color32 /*vertexColor*/) {
    const Outline* outline = FindExact<Outline>(GetGameObject());
    // Recorded before the early return, so that ContentChanged doesn't report the same outline
    // again when there is no fill.
    builtOutlineOn_ = outline && outline->IsActiveAndEnabled();
    builtOutline_ = builtOutlineOn_ ? outline->effectColor : Color::Clear();
    if (!fill_) return;
    const float scale = CanvasScale();
    const glm::vec2 size = glm::vec2(fill_->width, fill_->height) / scale;
    // The block is aligned, then the quad moves out by the padding so the outline's margin falls
    // outside it: with pad_ 4 and scale 2 that is 2 units left and down.
    const glm::vec2 offset =
        AlignBlock(alignment, blockSize_ / scale, rect.Size()) - glm::vec2(pad_) / scale;
    const rf::Rect quad{rect.x + offset.x, rect.y + offset.y, size.x, size.y};
    const rf::Rect uv{0, 0, 1, 1};
    // The pixels carry the colours; the vertices add the tint and the alpha.
    const Color tint = Tint();
    const float alpha = color.a * tint.a;
    // The outline goes in first, so the fill is drawn over it; both use one quad, which keeps them
    // lined up.
    if (outline_ && builtOutlineOn_) {
        const Color c = builtOutline_ * Color(tint.r, tint.g, tint.b, alpha);
        const auto first = static_cast<uint32_t>(mesh.indices.size());
        mesh.AddRect(quad, uv, Color32(c));
        parts.push_back({first, 6, outline_});
    }
    const auto first = static_cast<uint32_t>(mesh.indices.size());
    mesh.AddRect(quad, uv, Color32(Color(tint.r, tint.g, tint.b, alpha)));
    parts.push_back({first, 6, fill_});
}

}  // namespace rf
