#pragma once
// What the GL driver specialises a draw to, as far as the device decides it: the pass (which
// fixes depth and blending), the program, culling and the kind of texture sampled. A software
// driver compiles machine code for each new kind the first time it is drawn, which costs tens
// of milliseconds; the device warms the kinds a list names at start (GlRenderDeviceWarmUp.cpp).
// Nothing else includes this.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace rf::gl_detail {

/// The pass of a draw: its depth test and writes, blending and the program family.
enum class DrawPass : std::uint8_t { Opaque, Blended, Sky, Billboard, Ui };

/// Bits of the kind of texture a draw samples (0: the program samples none).
enum TextureKindBit : unsigned {
    kTextureSampled = 1u << 0,
    kTextureWidthPowerOfTwo = 1u << 1,
    kTextureMipmaps = 1u << 2,
    kTextureNearest = 1u << 3,
    kTextureRepeat = 1u << 4,
    kTextureHeightPowerOfTwo = 1u << 5,
};

/// One kind of draw.
struct DrawKind {
    DrawPass pass = DrawPass::Opaque;
    unsigned program = 0;   ///< mesh: its MeshFeature bits; sky: its variant key, 4 the gradient
    bool additive = false;  ///< blended meshes and billboards: adds instead of mixing
    bool sprite = false;    ///< blended meshes: drawn from both sides
    unsigned texture = 0;   ///< TextureKindBit bits

    /// The kind as one number (for sets).
    std::uint64_t Code() const;
    friend bool operator==(const DrawKind&, const DrawKind&) = default;
};

/// The texture kind of an image of this size with these settings.
unsigned TextureKindOf(int width, int height, bool mipmaps, bool nearest, bool repeat);

/// The kind as a line of a list: "pass program additive sprite texture" ("blended 65 0 1 3").
std::string FormatDrawKind(const DrawKind& kind);
/// Reads a list: one kind a line; blank lines and lines starting with '#' are skipped, and so
/// is a line that does not read (its number in `bad`, when given).
std::vector<DrawKind> ParseDrawKinds(std::string_view text, std::vector<int>* bad = nullptr);

}  // namespace rf::gl_detail
