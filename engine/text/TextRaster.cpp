/*
 * Turns a marked-up string into RGBA8 pixels in stages: LayOut cuts it into styled words and
 * per-face pieces and packs them into lines, Rasterize draws those lines into a fill image and, if
 * asked, a stroke image, and FlattenText merges the two. MeasureText stops after the layout, so
 * its result equals the blockSize of the drawn bitmap. RasterizeText puts a small cache shared by
 * all callers in front of the drawing. Inside the layout y runs down from the top line, while the
 * offset given back for placing the bitmap runs up from the rectangle's bottom.
 */
#include "engine/text/TextRaster.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <mutex>

#include "engine/core/Utf8.h"

namespace rf {
namespace {

// A stretch of one line that a single render call draws, hence one style and one face. The font
// pointer belongs to the FontLibrary and is not closed here.
struct Segment {
    std::string text;
    RichTextStyle style;
    TTF_Font* font = nullptr;
    float width = 0.0f;
    std::size_t face = 0;  // the font's index among the faces the text can draw with
};

// ascent runs from the top of the line to the baseline all its segments share; height runs to the
// top of the next line.
struct Line {
    std::vector<Segment> segments;
    float width = 0.0f;
    float ascent = 0.0f;
    float height = 0.0f;
};

struct Layout {
    std::vector<Line> lines;
    float width = 0.0f;
    float height = 0.0f;
    bool fontMissing = false;
};

// A missing font or a failed measurement counts as zero width, so the layout goes on.
float TextWidth(TTF_Font* font, const std::string& text) {
    if (!font || text.empty()) return 0.0f;
    int w = 0, h = 0;
    if (TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return 0.0f;
    return static_cast<float>(w);
}

// A piece of a text that one face draws.
struct FaceRun {
    std::string text;
    std::size_t face = 0;
    // Null when a fallback face does not open; TextWidth then counts the run as 0 and LayOut
    // leaves it out.
    TTF_Font* font = nullptr;
};

// Splits a text of one style into the runs each face draws: the text's own face where it has
// the characters, a fallback face where it lacks them. A space stays in the run it is in.
std::vector<FaceRun> SplitByFace(FontLibrary& fonts, std::string_view text, const TextSettings& s,
                                 const RichTextStyle& style) {
    // The last argument is the stroke width. Layout measures with plain faces, so an outline does
    // not change where lines break.
    TTF_Font* own = fonts.Get(s.font, style.size, style.bold, 0);
    const bool ascii = std::all_of(text.begin(), text.end(),
                                   [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    // Plain ASCII, or a library with a single face, skips the search for a face per character and
    // stays one run of face 0.
    if (ascii || fonts.FaceCount() == 1) return {{std::string(text), 0, own}};
    std::vector<FaceRun> runs;
    for (size_t i = 0; i < text.size();) {
        char32_t character = 0;
        const size_t n = DecodeCodePoint(text, i, character);
        // If only a fallback has the first character of "é a", the runs are "é " in the fallback
        // and "a" in face 0. A leading space starts in face 0.
        std::size_t face = runs.empty() ? 0 : runs.back().face;
        if (character != U' ') face = fonts.FaceIndexFor(character, s.font, style.size, style.bold);
        if (runs.empty() || runs.back().face != face)
            runs.push_back({{}, face, fonts.Face(face, s.font, style.size, style.bold, 0)});
        runs.back().text.append(text.substr(i, n));
        // A malformed byte still counts as one byte, so the loop moves on and the byte is kept in
        // the run.
        i += n;
    }
    return runs;
}

float RunsWidth(const std::vector<FaceRun>& runs) {
    float width = 0.0f;
    for (const FaceRun& run : runs) width += TextWidth(run.font, run.text);
    return width;
}

// The width without the trailing spaces.
float VisibleWidth(const std::vector<FaceRun>& runs) {
    float width = 0.0f;
    // Written as i + 1 < size because size() - 1 would wrap round for an empty list. Only the last
    // run needs trimming, since a space joins the run before it.
    for (size_t i = 0; i + 1 < runs.size(); ++i) width += TextWidth(runs[i].font, runs[i].text);
    if (runs.empty()) return width;
    std::string last = runs.back().text;
    while (!last.empty() && last.back() == ' ') last.pop_back();
    return width + TextWidth(runs.back().font, last);
}

// Pieces of one style that never hold a line break; a word keeps its trailing spaces.
struct Atom {
    std::string text;
    RichTextStyle style;
    bool lineBreak = false;
};

// "ab  cd" followed by a line break gives the atoms "ab  ", "cd" and a break. Each style run is
// flushed at its end, so a word whose style changes halfway becomes two atoms and may wrap between
// them.
std::vector<Atom> SplitAtoms(const std::vector<RichTextRun>& runs) {
    std::vector<Atom> atoms;
    for (const RichTextRun& run : runs) {
        std::string word;
        auto push = [&] {
            if (!word.empty()) atoms.push_back({std::move(word), run.style, false});
            // A moved-from string has unspecified contents, so it is cleared before the next word.
            word.clear();
        };
        for (size_t i = 0; i < run.text.size(); ++i) {
            const char c = run.text[i];
            if (c == '\n') {
                push();
                atoms.push_back({{}, run.style, true});
            } else {
                word += c;
                // Only the last space of a row ends the word, which keeps a row of spaces whole.
                if (c == ' ' && (i + 1 >= run.text.size() || run.text[i + 1] != ' ')) push();
            }
        }
        push();
    }
    return atoms;
}

// Finishes the line: trims and measures it, adds it to the layout's size, moves it into the layout
// and hands the caller an empty line to go on with.
void CloseLine(Layout& layout, Line& line, FontLibrary& fonts, const TextSettings& s) {
    // A trailing space does not count towards the width used for alignment.
    while (!line.segments.empty()) {
        Segment& last = line.segments.back();
        while (!last.text.empty() && last.text.back() == ' ') last.text.pop_back();
        last.width = TextWidth(last.font, last.text);
        if (!last.text.empty()) break;
        // A segment of nothing but spaces goes entirely, and the one before it is trimmed in turn.
        line.segments.pop_back();
    }
    float ascent = 0.0f, skip = 0.0f, width = 0.0f;
    for (const Segment& seg : line.segments) {
        // The largest ascent and line skip win, so a big word pushes the shared baseline down for
        // the small ones beside it.
        ascent = std::max(ascent, static_cast<float>(TTF_FontAscent(seg.font)));
        skip = std::max(skip, static_cast<float>(TTF_FontLineSkip(seg.font)));
        width += seg.width;
    }
    if (line.segments.empty()) {
        // A blank line has no segment to take its height from and uses the base face: in "a",
        // break, break, "b" the middle line is as high as base text.
        if (TTF_Font* base = fonts.Get(s.font, s.fontSize, s.bold, 0)) {
            ascent = static_cast<float>(TTF_FontAscent(base));
            skip = static_cast<float>(TTF_FontLineSkip(base));
        }
    }
    line.width = width;
    line.ascent = ascent;
    // A negative spacing counts as 0, so the block's height never shrinks as lines are added.
    line.height = skip * std::max(0.0f, s.lineSpacing);
    layout.width = std::max(layout.width, width);
    layout.height += line.height;
    layout.lines.push_back(std::move(line));
    line = Line{};
}

Layout LayOut(FontLibrary& fonts, std::string_view text, const TextSettings& s) {
    Layout layout;
    const RichTextStyle base{s.color, s.fontSize, s.bold};
    // The base face is required even if tags would choose other sizes, because blank lines take
    // their height from it.
    if (!fonts.Get(s.font, s.fontSize, s.bold, 0)) {
        layout.fontMissing = true;
        return layout;
    }
    const auto atoms = SplitAtoms(ParseRichText(text, base, s.richText));
    Line line;
    float lineWidth = 0.0f;
    for (const Atom& atom : atoms) {
        if (atom.lineBreak) {
            CloseLine(layout, line, fonts, s);
            lineWidth = 0.0f;
            continue;
        }
        // A style whose own face does not open drops its text; the rest is still laid out.
        if (!fonts.Get(s.font, atom.style.size, atom.style.bold, 0)) continue;
        const std::vector<FaceRun> runs = SplitByFace(fonts, atom.text, s, atom.style);
        // An empty line takes any word, so one wider than the rectangle overflows on a line of its
        // own. With a width of 100 and 80 used, a word of 24 with its space and 20 without passes
        // this test but fails the next, and stays on the line.
        if (s.wrap && !line.segments.empty() && lineWidth + RunsWidth(runs) > s.rectSize.x) {
            // Trailing spaces may hang past the edge; only visible text wraps.
            if (lineWidth + VisibleWidth(runs) > s.rectSize.x) {
                CloseLine(layout, line, fonts, s);
                lineWidth = 0.0f;
            }
        }
        for (const FaceRun& run : runs) {
            if (!run.font) continue;  // a fallback that does not open
            // Neighbours of equal style and face become one segment, so they are drawn in one
            // call.
            if (!line.segments.empty() && line.segments.back().style == atom.style &&
                line.segments.back().face == run.face) {
                Segment& last = line.segments.back();
                last.text += run.text;
                // The joined text is measured again as a whole, since kerning can make it differ
                // from the sum of its parts.
                last.width = TextWidth(run.font, last.text);
            } else {
                line.segments.push_back(
                    {run.text, atom.style, run.font, TextWidth(run.font, run.text), run.face});
            }
        }
        // Summed afresh because joining may have changed the last segment's width.
        lineWidth = 0.0f;
        for (const Segment& seg : line.segments) lineWidth += seg.width;
    }
    // The last line has no break to close it. A text ending in a break therefore gets a blank
    // final line, while an empty text has no atoms and no lines.
    if (!atoms.empty()) CloseLine(layout, line, fonts, s);
    return layout;
}

float AlignX(TextAnchor a, float inner, float outer) {
    // Anchors are numbered row by row, three to a row, so the remainder is the column: MiddleRight
    // is 5, and 5 % 3 = 2 means right. A block wider than the rectangle gives a negative offset.
    switch (static_cast<int>(a) % 3) {
        case 0:
            return 0.0f;
        case 1:
            return (outer - inner) * 0.5f;
        default:
            return outer - inner;
    }
}

// Offset of the block's bottom from the rectangle's bottom (y up).
float AlignY(TextAnchor a, float inner, float outer) {
    // The quotient is the row: 5 / 3 = 1 means middle. The upper row needs the full difference
    // because y is measured from the bottom.
    switch (static_cast<int>(a) / 3) {
        case 0:
            return outer - inner;
        case 1:
            return (outer - inner) * 0.5f;
        default:
            return 0.0f;
    }
}

// Draws a surface onto an RGBA8 buffer at (x, y), "over" in straight alpha.
void Composite(SDL_Surface* surface, std::vector<uint8_t>& dst, int dstW, int dstH, int x, int y,
               bool white) {
    SDL_Surface* s = surface;
    SDL_Surface* converted = nullptr;
    if (s->format->format != SDL_PIXELFORMAT_ARGB8888) {
        // One known 32-bit layout lets the loop read alpha and colour by shifts. The caller keeps
        // its own surface; only this copy is freed below.
        converted = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
        if (!converted) return;
        s = converted;
    }
    for (int row = 0; row < s->h; ++row) {
        const int dy = y + row;
        if (dy < 0 || dy >= dstH) continue;
        // Rows are found by pitch, as a surface may pad them beyond its width.
        const auto* src = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) +
                                                            row * s->pitch);
        for (int col = 0; col < s->w; ++col) {
            const int dx = x + col;
            if (dx < 0 || dx >= dstW) continue;
            const uint32_t p = src[col];
            const uint32_t sa = p >> 24;
            // Skipping clear pixels also keeps oa above zero for the division below.
            if (sa == 0) continue;
            uint8_t* d = &dst[(static_cast<size_t>(dy) * dstW + dx) * 4];
            const float fa = sa / 255.0f;
            const float da = d[3] / 255.0f;
            // Alpha 128 over alpha 128 gives 0.502 + 0.502 * 0.498 = 0.752, stored as 192. Colours
            // are weighted by their alpha and divided by oa to stay straight.
            const float oa = fa + da * (1.0f - fa);
            const uint32_t rgb[3] = {white ? 255u : (p >> 16) & 0xFF,
                                     white ? 255u : (p >> 8) & 0xFF, white ? 255u : p & 0xFF};
            for (int c = 0; c < 3; ++c) {
                const float v = (rgb[c] * fa + d[c] * da * (1.0f - fa)) / oa;
                d[c] = static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 255.0f)));
            }
            d[3] = static_cast<uint8_t>(std::lround(oa * 255.0f));
        }
    }
    if (converted) SDL_FreeSurface(converted);
}

// A colour channel 0..1 as a byte, rounded (n / 255 gives n back).
uint8_t ToByte(float v) {
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

SDL_Color ToSdl(const glm::vec4& c) {
    return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
}

// Gives every fully transparent pixel the colour of its nearest drawn pixel.
void BleedColors(Image& image) {
    const int w = image.width, h = image.height;
    std::vector<int> queue;
    std::vector<uint8_t> done(static_cast<size_t>(w) * h, 0);
    for (int i = 0; i < w * h; ++i) {
        if (image.pixels[static_cast<size_t>(i) * 4 + 3] > 0) {
            done[i] = 1;
            queue.push_back(i);
        }
    }
    // The queue grows while it is read, so it is walked by index; push_back may move its storage.
    for (size_t head = 0; head < queue.size(); ++head) {
        const int i = queue[head];
        const int x = i % w, y = i / w;
        const int next[4][2] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
        for (const auto& n : next) {
            if (n[0] < 0 || n[1] < 0 || n[0] >= w || n[1] >= h) continue;
            const int j = n[1] * w + n[0];
            if (done[j]) continue;
            // Marked when queued, not when read, so no pixel enters the queue twice.
            done[j] = 1;
            // Alpha is left at 0, so the pixel stays invisible.
            for (int c = 0; c < 3; ++c)
                image.pixels[static_cast<size_t>(j) * 4 + c] =
                    image.pixels[static_cast<size_t>(i) * 4 + c];
            queue.push_back(j);
        }
    }
}

}  // namespace

glm::vec2 AlignBlock(TextAnchor alignment, glm::vec2 blockSize, glm::vec2 rectSize) {
    return {AlignX(alignment, blockSize.x, rectSize.x), AlignY(alignment, blockSize.y, rectSize.y)};
}

glm::vec2 MeasureText(FontLibrary& fonts, std::string_view text, const TextSettings& settings) {
    const Layout layout = LayOut(fonts, text, settings);
    return {layout.width, layout.height};
}

namespace {

TextBitmap Rasterize(FontLibrary& fonts, std::string_view text, const TextSettings& s);

// The last texts drawn: labels of the same kind (every pad's "+3", every "Perfect" that flies
// up) are drawn once, not once per object that shows them.
class RasterCache {
public:
    // The pointer stays valid only until the next Find or Add, so the caller copies the bitmap
    // while it holds the lock.
    const TextBitmap* Find(const FontLibrary& fonts, std::string_view text, const TextSettings& s) {
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            Entry& e = entries_[i];
            // Entries stored under another font generation no longer match and drift to the back
            // until they are replaced.
            if (e.generation == fonts.Generation() && e.text == text && e.settings == s) {
                // Move to the front, so the least recently used is the one replaced.
                std::rotate(entries_.begin(), entries_.begin() + long(i),
                            entries_.begin() + long(i) + 1);
                return &entries_.front().bitmap;
            }
        }
        return nullptr;
    }
    void Add(const FontLibrary& fonts, std::string_view text, const TextSettings& s,
             const TextBitmap& bitmap) {
        // A 256 x 256 fill without an outline is exactly 262144 bytes and is still kept.
        if (bitmap.fill.size() + bitmap.outline.size() > kMaxBytes) return;
        // Find moves hits to the front, so the back holds the entry unused for longest.
        if (entries_.size() == kEntries) entries_.pop_back();
        entries_.insert(entries_.begin(), Entry{fonts.Generation(), std::string(text), s, bitmap});
    }

private:
    struct Entry {
        std::uint64_t generation;
        std::string text;
        TextSettings settings;
        TextBitmap bitmap;
    };
    // Together with kMaxBytes this limits the cached pixels to 8 MiB.
    static constexpr std::size_t kEntries = 32;
    // Large blocks (pages of text) are rarely drawn twice and would hold much memory.
    static constexpr std::size_t kMaxBytes = 256u << 10;
    std::vector<Entry> entries_;
};

}  // namespace

TextBitmap RasterizeText(FontLibrary& fonts, std::string_view text, const TextSettings& s) {
    // The mutex guards the cache alone; use of the FontLibrary is not covered by it.
    static std::mutex mutex;
    static RasterCache cache;
    {
        std::lock_guard lock(mutex);
        // The returned copy is made before the lock is released.
        if (const TextBitmap* kept = cache.Find(fonts, text, s)) return *kept;
    }
    // Drawn without the lock so that other threads can use the cache meanwhile. Two threads may
    // draw the same text and both add it; Find then takes the first match.
    TextBitmap bitmap = Rasterize(fonts, text, s);
    // A missing face may yet be found (other folders): only drawings that worked are kept.
    if (!bitmap.fontMissing) {
        std::lock_guard lock(mutex);
        cache.Add(fonts, text, s, bitmap);
    }
    return bitmap;
}

namespace {

TextBitmap Rasterize(FontLibrary& fonts, std::string_view text, const TextSettings& s) {
    TextBitmap bitmap;
    const Layout layout = LayOut(fonts, text, s);
    bitmap.fontMissing = layout.fontMissing;
    bitmap.lineCount = static_cast<int>(layout.lines.size());
    bitmap.blockSize = {layout.width, layout.height};
    // Blank text still reports its line count and height, but has no pixels.
    if (layout.width <= 0.0f || layout.height <= 0.0f) return bitmap;

    const int pad = std::max(0, s.outlineSize);
    // The stroke needs its margin on both sides: a width of 40 with an outline of 2 gives 44.
    bitmap.width = static_cast<int>(std::ceil(layout.width)) + 2 * pad;
    bitmap.height = static_cast<int>(std::ceil(layout.height)) + 2 * pad;
    const size_t bytes = static_cast<size_t>(bitmap.width) * bitmap.height * 4;
    bitmap.fill.assign(bytes, 0);
    if (pad > 0) bitmap.outline.assign(bytes, 0);

    float top = 0.0f;
    for (const Line& line : layout.lines) {
        // Lines are aligned within the block here; the block's place in the rectangle goes into
        // offset at the end.
        float x = AlignX(s.alignment, line.width, layout.width);
        for (const Segment& seg : line.segments) {
            const int baseline = static_cast<int>(std::lround(top + line.ascent));
            const int gx = static_cast<int>(std::lround(x)) + pad;
            // A rendered surface starts at its font's ascent above the baseline. With a line
            // ascent of 26, a small font of ascent 13 starts 13 pixels lower.
            const int gy = baseline - TTF_FontAscent(seg.font) + pad;
            const SDL_Color fg = ToSdl(seg.style.color);
            if (SDL_Surface* surface = TTF_RenderUTF8_Blended(seg.font, seg.text.c_str(), fg)) {
                Composite(surface, bitmap.fill, bitmap.width, bitmap.height, gx, gy, false);
                SDL_FreeSurface(surface);
            }
            if (pad > 0) {
                // Uses the segment's face index, so the stroke comes from the same face as the
                // fill.
                TTF_Font* stroke =
                    fonts.Face(seg.face, s.font, seg.style.size, seg.style.bold, pad);
                if (stroke) {
                    if (SDL_Surface* surface = TTF_RenderUTF8_Blended(
                            stroke, seg.text.c_str(), SDL_Color{255, 255, 255, 255})) {
                        // A stroked face draws its glyphs pad pixels further down and right.
                        Composite(surface, bitmap.outline, bitmap.width, bitmap.height, gx - pad,
                                  gy - pad, true);
                        SDL_FreeSurface(surface);
                    }
                }
            }
            x += seg.width;
        }
        top += line.height;
    }
    // The margin moves the corner out: a 40 x 20 block at the upper left of a 100 x 50 rectangle
    // with an outline of 2 gives (0, 30) - 2 = (-2, 28).
    bitmap.offset = AlignBlock(s.alignment, bitmap.blockSize, s.rectSize) - glm::vec2(pad);
    return bitmap;
}

}  // namespace

int LineHeight(FontLibrary& fonts, const TextSettings& s) {
    TTF_Font* font = fonts.Get(s.font, s.fontSize, s.bold, 0);
    // Rounded to whole pixels, whereas the layout keeps fractions: a line skip of 17 at spacing
    // 1.5 gives 26 here and 25.5 there.
    return font ? static_cast<int>(std::lround(TTF_FontLineSkip(font) * s.lineSpacing)) : 0;
}

Image FlattenText(const TextBitmap& bitmap, const glm::vec4& outlineColor) {
    Image image;
    if (bitmap.Empty()) return image;
    image.width = bitmap.width;
    image.height = bitmap.height;
    image.pixels.assign(bitmap.fill.size(), 0);
    // Without an outline that buffer is empty, the sizes differ and only the fill is used.
    const bool stroked = bitmap.outline.size() == bitmap.fill.size();
    const float strokeAlpha = std::clamp(outlineColor.a, 0.0f, 1.0f);
    for (size_t i = 0; i < image.pixels.size(); i += 4) {
        uint8_t* d = &image.pixels[i];
        float da = 0.0f;
        float rgb[3] = {0.0f, 0.0f, 0.0f};
        if (stroked && bitmap.outline[i + 3] > 0) {
            da = bitmap.outline[i + 3] / 255.0f * strokeAlpha;
            for (int c = 0; c < 3; ++c) rgb[c] = std::clamp(outlineColor[c], 0.0f, 1.0f);
        }
        const uint8_t* f = &bitmap.fill[i];
        const float fa = f[3] / 255.0f;
        const float oa = fa + da * (1.0f - fa);
        // Leaves clear pixels at zero and avoids dividing by zero.
        if (oa <= 0.0f) continue;
        for (int c = 0; c < 3; ++c) {
            const float v = (f[c] / 255.0f * fa + rgb[c] * da * (1.0f - fa)) / oa;
            d[c] = ToByte(v);
        }
        d[3] = ToByte(oa);
    }
    // Has to come last, as it tells drawn pixels from clear ones by their final alpha.
    BleedColors(image);
    return image;
}

float CaretOffset(FontLibrary& fonts, std::string_view text, size_t at, const TextSettings& s) {
    const RichTextStyle base{s.color, s.fontSize, s.bold};
    // Markup is not parsed and trailing spaces count, so the caret moves as spaces are typed. An
    // offset past the end is taken as the end.
    return RunsWidth(SplitByFace(fonts, text.substr(0, std::min(at, text.size())), s, base));
}

}  // namespace rf
