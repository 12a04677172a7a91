// The list of draw kinds the GL device warms the driver for: its lines, and the warm-up itself
// on a real context (SDL_VIDEODRIVER=offscreen).

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/core/Core.h"
#include "engine/render/GlDrawKind.h"
#include "engine/render/GlRenderDevice.h"

namespace rf {
namespace {

using gl_detail::DrawKind;
using gl_detail::DrawPass;

TEST(DrawKinds, LinesReadBackAsWritten) {
    const std::vector<DrawKind> kinds = {
        {DrawPass::Opaque, 90, false, false, 0},
        {DrawPass::Blended, 65, true, true, gl_detail::TextureKindOf(256, 100, true, false, true)},
        {DrawPass::Sky, 4, false, false, 0},
        {DrawPass::Billboard, 0, true, false, gl_detail::TextureKindOf(64, 64, true, true, false)},
        {DrawPass::Ui, 0, false, false, gl_detail::TextureKindOf(3, 16, false, false, false)},
    };
    std::string text = "# a comment\n\n";
    for (const DrawKind& kind : kinds) text += gl_detail::FormatDrawKind(kind) + "\r\n";
    std::vector<int> bad;
    EXPECT_EQ(gl_detail::ParseDrawKinds(text, &bad), kinds);
    EXPECT_TRUE(bad.empty());
    // Distinct kinds have distinct codes.
    for (std::size_t a = 0; a < kinds.size(); ++a)
        for (std::size_t b = a + 1; b < kinds.size(); ++b)
            EXPECT_NE(kinds[a].Code(), kinds[b].Code());
}

TEST(DrawKinds, ALineThatDoesNotReadIsSkippedAndNamed) {
    const char* text =
        "opaque 90 0 0 0\n"
        "glowing 90 0 0 0\n"   // 2: no such pass
        "opaque 90 0 0\n"      // 3: a field short
        "opaque 90 0 0 0 7\n"  // 4: one too many
        "blended 65 2 0 0\n"   // 5: not a switch
        "ui 0 0 0 64\n"        // 6: no such texture kind
        "sky -1 0 0 0\n"       // 7: negative
        "ui x 0 0 1\n"         // 8: not a number
        "  # indented comment\n"
        "ui 0 0 0 35\n";
    std::vector<int> bad;
    const std::vector<DrawKind> kinds = gl_detail::ParseDrawKinds(text, &bad);
    ASSERT_EQ(kinds.size(), 2u);
    EXPECT_EQ(kinds[0].pass, DrawPass::Opaque);
    EXPECT_EQ(kinds[1].pass, DrawPass::Ui);
    EXPECT_EQ(kinds[1].texture, 35u);
    EXPECT_EQ(bad, (std::vector<int>{2, 3, 4, 5, 6, 7, 8}));
}

TEST(DrawKinds, TextureKindsTellEachSideAndSettingApart) {
    using namespace gl_detail;
    EXPECT_EQ(TextureKindOf(1, 1, false, false, false),
              kTextureSampled | kTextureWidthPowerOfTwo | kTextureHeightPowerOfTwo);
    EXPECT_EQ(TextureKindOf(300, 64, false, false, false),
              kTextureSampled | kTextureHeightPowerOfTwo);
    EXPECT_EQ(TextureKindOf(64, 300, true, true, true), kTextureSampled | kTextureWidthPowerOfTwo |
                                                            kTextureMipmaps | kTextureNearest |
                                                            kTextureRepeat);
}

// Every pass warms on contexts of the device's own while the device goes on drawing; a line
// that does not read is named in the log and the others are warmed all the same.
TEST(DrawKinds, TheWarmUpDrawsEveryListedKindOnItsOwnContexts) {
    LogCapture log;
    WindowOptions options;
    options.width = 64;
    options.height = 64;
    options.hidden = true;
    options.warmUpThreads = 2;
    options.warmUpList =
        "opaque 90 0 0 0\nopaque 65 0 0 55\nblended 65 1 1 5\nsky 4 0 0 0\nsky 1 0 0 23\n"
        "billboard 0 1 0 7\nui 0 0 0 35\nnot a kind\n";
    std::string error;
    auto device = GlRenderDevice::Create(options, &error);
    ASSERT_TRUE(device) << error;
    EXPECT_TRUE(log.Has("Draw kinds to warm: line 8 does not read; skipped"));
    const auto start = std::chrono::steady_clock::now();
    while (device->WarmingUp() &&
           std::chrono::steady_clock::now() - start < std::chrono::seconds(60)) {
        device->BeginFrame();
        device->Present();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_FALSE(device->WarmingUp());
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 0);
}

}  // namespace
}  // namespace rf
