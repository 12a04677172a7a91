/*
 * Draws rich text into an RGBA image in two stages. Render first parses the text and measures each
 * run to place lines and find the image size, then paints the runs, outlines before fills, through
 * Composite. BleedColors finally recolours the transparent pixels. Fonts come from a cache that
 * lives as long as the rasterizer, and SDL_ttf is started by the first font request.
 */
#include "engine/render/TextRasterizer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/RichText.h"

namespace rf {

namespace {

void SetError(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

// Paints `surface`'s alpha, tinted with `color`, over `out` at (x, y) (straight alpha "over").
void Composite(SDL_Surface* surface, const glm::vec4& color, int x, int y, Image& out) {
    // One known layout puts alpha in the top byte of each 32-bit pixel, whatever format the
    // surface came in.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!argb) return;
    SDL_LockSurface(argb);
    for (int sy = 0; sy < argb->h; ++sy) {
        const int dy = y + sy;
        if (dy < 0 || dy >= out.height) continue;
        // The pitch counts bytes and may include padding, so the row is found with a byte pointer.
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) +
                                                          sy * argb->pitch);
        for (int sx = 0; sx < argb->w; ++sx) {
            const int dx = x + sx;
            if (dx < 0 || dx >= out.width) continue;
            const float a = float(row[sx] >> 24) / 255.f * color.a;
            // Besides saving work, this keeps the division below valid: past it, oa is at least a
            // and so above zero.
            if (a <= 0.f) continue;
            std::uint8_t* d = out.pixels.data() + (std::size_t(dy) * out.width + dx) * 4;
            const float da = float(d[3]) / 255.f;
            const float oa = a + da * (1.f - a);
            for (int c = 0; c < 3; ++c) {
                const float dc = float(d[c]) / 255.f;
                // Over an empty pixel (da = 0) this gives the plain text colour, undimmed. White
                // at a = 0.5 over opaque black gives 0.5, stored as 128, with alpha 1.
                const float oc = (color[c] * a + dc * da * (1.f - a)) / oa;
                d[c] = std::uint8_t(std::lround(std::clamp(oc, 0.f, 1.f) * 255.f));
            }
            d[3] = std::uint8_t(std::lround(std::clamp(oa, 0.f, 1.f) * 255.f));
        }
    }
    SDL_UnlockSurface(argb);
    SDL_FreeSurface(argb);
}

// Gives every fully transparent pixel the colour of its nearest drawn pixel, so that filtering
// and smaller mip levels do not blend glyph edges with an unrelated colour.
void BleedColors(Image& image) {
    const int w = image.width, h = image.height;
    // A breadth-first fill that starts from all drawn pixels at once, so each empty pixel is first
    // reached from a nearest one, counted in horizontal and vertical steps. Only colour is copied;
    // alpha stays 0. An image with nothing drawn is left unchanged.
    std::vector<int> queue;
    std::vector<std::uint8_t> done(std::size_t(w) * h, 0);
    for (int i = 0; i < w * h; ++i) {
        if (image.pixels[std::size_t(i) * 4 + 3] > 0) {
            done[i] = 1;
            queue.push_back(i);
        }
    }
    for (std::size_t head = 0; head < queue.size(); ++head) {
        const int i = queue[head];
        const int x = i % w, y = i / w;
        const int next[4][2] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
        for (const auto& n : next) {
            if (n[0] < 0 || n[1] < 0 || n[0] >= w || n[1] >= h) continue;
            const int j = n[1] * w + n[0];
            if (done[j]) continue;
            done[j] = 1;
            for (int c = 0; c < 3; ++c) {
                image.pixels[std::size_t(j) * 4 + c] = image.pixels[std::size_t(i) * 4 + c];
            }
            queue.push_back(j);
        }
    }
}

}  // namespace

TextRasterizer::TextRasterizer() = default;

TextRasterizer::~TextRasterizer() {
    // Fonts must close before the library shuts down.
    for (auto& [key, font] : fonts_) TTF_CloseFont(font);
    fonts_.clear();
    if (ready_) TTF_Quit();
}

// The outline is a property of the open font, so plain and outlined uses of one size need separate
// entries; changing it on a shared font would alter the other's glyphs. The cache owns the
// returned pointer, and callers must not close it. Failures are not stored, so the next call tries
// again.
TTF_Font* TextRasterizer::Font(const std::string& path, int size, int outline, std::string* error) {
    if (!ready_) {
        if (TTF_Init() != 0) {
            SetError(error, std::string("text start-up failed: ") + TTF_GetError());
            return nullptr;
        }
        ready_ = true;
    }
    const auto key = std::make_tuple(path, size, outline);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    TTF_Font* font = TTF_OpenFont(path.c_str(), size);
    if (!font) {
        SetError(error, "cannot open font " + path + ": " + TTF_GetError());
        return nullptr;
    }
    TTF_SetFontOutline(font, outline);
    fonts_.emplace(key, font);
    return font;
}

int TextRasterizer::LineHeight(const TextStyle& style) {
    const std::string path = style.fontPath.empty() ? kDefaultFontPath : style.fontPath;
    TTF_Font* font = Font(path, std::max(style.fontSize, 1), 0, nullptr);
    // Same rounding as a line in Render that holds only base-size runs: a skip of 56 at spacing
    // 1.5 gives 84.
    return font ? int(std::lround(TTF_FontLineSkip(font) * style.lineSpacing)) : 0;
}

// Draws into a local image and assigns out only on success, so a failure leaves the caller's
// picture as it was.
bool TextRasterizer::Render(std::string_view text, const TextStyle& style, Image& out,
                            std::string* error) {
    const std::string path = style.fontPath.empty() ? kDefaultFontPath : style.fontPath;
    const int outline = std::clamp(style.outlineWidth, 0, 64);
    const std::vector<TextLine> lines =
        ParseRichText(text, style.color, std::max(style.fontSize, 1), style.richText);

    // Points into the parsed lines, which must stay alive and unmoved until drawing ends.
    struct Placed {
        const TextRun* run;
        TTF_Font* font;
        int x, width, ascent;
    };
    struct LineLayout {
        std::vector<Placed> runs;
        int width = 0, ascent = 0, height = 0;
    };
    std::vector<LineLayout> layout;
    int width = 0, height = 0;
    bool any = false;
    for (const TextLine& line : lines) {
        LineLayout l;
        // Each line starts from the base font's metrics: an empty line keeps its height, and
        // smaller runs never shrink a line, while larger ones raise it.
        TTF_Font* base = Font(path, std::max(style.fontSize, 1), 0, error);
        if (!base) return false;
        l.ascent = TTF_FontAscent(base);
        l.height = TTF_FontLineSkip(base);
        for (const TextRun& run : line) {
            TTF_Font* font = Font(path, run.size, 0, error);
            if (!font) return false;
            int w = 0, h = 0;
            if (TTF_SizeUTF8(font, run.text.c_str(), &w, &h) != 0) {
                SetError(error, std::string("text layout failed: ") + TTF_GetError());
                return false;
            }
            l.runs.push_back({&run, font, l.width, w, TTF_FontAscent(font)});
            l.width += w;
            l.ascent = std::max(l.ascent, TTF_FontAscent(font));
            l.height = std::max(l.height, TTF_FontLineSkip(font));
            any = any || !run.text.empty();
        }
        l.height = int(std::lround(l.height * style.lineSpacing));
        width = std::max(width, l.width);
        height += l.height;
        layout.push_back(std::move(l));
    }
    // A text of nothing but line breaks or tags also ends here, although its lines have height.
    if (!any) {
        out = Image{};
        out.version = 1;
        return true;
    }
    Image image;
    // Leaves room for the outline on both sides: 100 pixels of text with an outline of 3 need 106.
    image.width = width + 2 * outline;
    image.height = height + 2 * outline;
    image.pixels.resize(std::size_t(image.width) * image.height * 4);
    // The starting colour of empty pixels; with alpha 0 it does not tint the glyphs painted over
    // it.
    const glm::vec4 edge = outline > 0 ? style.outlineColor : style.color;
    for (std::size_t i = 0; i < image.pixels.size(); i += 4) {
        for (int c = 0; c < 3; ++c) {
            image.pixels[i + c] = std::uint8_t(std::lround(std::clamp(edge[c], 0.f, 1.f) * 255.f));
        }
        image.pixels[i + 3] = 0;
    }
    const SDL_Color white{255, 255, 255, 255};
    // Pass 0 paints the outlines and pass 1 the fills. Finishing all outlines first keeps one
    // run's outline from covering its neighbour's letters. Without an outline, only pass 1 runs.
    for (int pass = outline > 0 ? 0 : 1; pass < 2; ++pass) {
        int top = 0;
        for (const LineLayout& l : layout) {
            int left = 0;
            // For a 60 pixel line in a 100 pixel text, centring gives 20 and right alignment 40.
            if (style.alignment == TextAlignment::Center) left = (width - l.width) / 2;
            if (style.alignment == TextAlignment::Right) left = width - l.width;
            for (const Placed& p : l.runs) {
                if (p.run->text.empty()) continue;
                TTF_Font* font = pass == 0 ? Font(path, p.run->size, outline, error) : p.font;
                if (!font) return false;
                // Drawn in white because Composite uses only the alpha and takes the colour as an
                // argument.
                SDL_Surface* surface = TTF_RenderUTF8_Blended(font, p.run->text.c_str(), white);
                if (!surface) {
                    SetError(error, std::string("text drawing failed: ") + TTF_GetError());
                    return false;
                }
                // An outlined glyph extends past the plain one by the outline width on each side,
                // so the fill moves in by that much to sit in its middle.
                const int x = left + p.x + (pass == 0 ? 0 : outline);
                // Puts all runs of a line on one baseline: next to an ascent of 40, a run with
                // ascent 20 starts 20 pixels lower.
                const int y = top + (l.ascent - p.ascent) + (pass == 0 ? 0 : outline);
                Composite(surface, pass == 0 ? style.outlineColor : p.run->color, x, y, image);
                SDL_FreeSurface(surface);
            }
            top += l.height;
        }
    }
    BleedColors(image);
    image.version = out.version + 1;
    out = std::move(image);
    return true;
}

}  // namespace rf
