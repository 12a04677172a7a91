/*
 * Checks the image codec in both directions: known pixels go out as PNG and must come back
 * unchanged, and a JPEG made in memory must decode close to its flat colour. Decoded pixels are
 * read as four bytes each, whatever the source held. Failures come back as a Result whose error
 * text gives the reason, so refusals are checked by their words.
 */
#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <cstdlib>
#include <vector>

#include "engine/render/ImageCodec.h"
#include "support/TestEngine.h"

namespace rf {
namespace {

// Neighbouring bytes differ by 37 or 38 modulo 256, so a swapped channel or a shifted row shows as
// a mismatch. Byte 8, for example, is (296 + 1) & 0xff = 41.
std::vector<std::uint8_t> Pattern(int w, int h, int channels) {
    std::vector<std::uint8_t> p(std::size_t(w) * h * channels);
    for (std::size_t i = 0; i < p.size(); ++i) p[i] = std::uint8_t((i * 37 + i / 7) & 0xff);
    return p;
}

TEST(ImageCodec, PngRoundTripKeepsEveryPixel) {
    const std::string dir = test::MakeTempDir();
    for (int channels : {3, 4}) {
        SCOPED_TRACE(channels);
        const int w = 7, h = 5;  // odd sizes catch row-stride mistakes
        const std::vector<std::uint8_t> rows = Pattern(w, h, channels);
        const std::string file = dir + "/round.png";
        const Result<> written = WritePngFile(file, w, h, channels, rows);
        ASSERT_TRUE(written) << written.Error();
        Result<Image> loaded = LoadImageFile(file);
        ASSERT_TRUE(loaded) << loaded.Error();
        const Image& back = *loaded;
        ASSERT_EQ(back.width, w);
        ASSERT_EQ(back.height, h);
        for (int i = 0; i < w * h; ++i) {
            // The two strides differ for RGB: pixel 2 starts at byte 6 in rows but at byte 8 in
            // the loaded image.
            for (int c = 0; c < 3; ++c) ASSERT_EQ(back.pixels[i * 4 + c], rows[i * channels + c]);
            ASSERT_EQ(back.pixels[i * 4 + 3], channels == 4 ? rows[i * 4 + 3] : 255);
        }
    }
    test::RemoveTree(dir);
}

TEST(ImageCodec, JpegDecodesAndBadInputIsRefusedWithAReason) {
    // A flat colour survives JPEG almost exactly.
    std::vector<std::uint8_t> flat(16 * 16 * 3);
    for (std::size_t i = 0; i < flat.size(); i += 3) {
        flat[i] = 200;
        flat[i + 1] = 100;
        flat[i + 2] = 50;
    }
    std::vector<std::uint8_t> jpeg;
    stbi_write_jpg_to_func(
        [](void* ctx, void* data, int size) {
            // The encoder delivers the file in pieces, so each one is appended. The vector travels
            // through ctx because a capturing lambda cannot become a C callback.
            auto* out = static_cast<std::vector<std::uint8_t>*>(ctx);
            out->insert(out->end(), static_cast<std::uint8_t*>(data),
                        static_cast<std::uint8_t*>(data) + size);
        },
        &jpeg, 16, 16, 3, flat.data(), 95);
    Result<Image> image = DecodeImage(jpeg);
    ASSERT_TRUE(image) << image.Error();
    EXPECT_EQ(image->width, 16);
    EXPECT_EQ(image->version, 1u);
    EXPECT_NEAR(image->pixels[0], 200, 3);
    EXPECT_NEAR(image->pixels[1], 100, 3);

    const std::vector<std::vector<std::uint8_t>> bad = {
        {},
        {'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e'},
        std::vector<std::uint8_t>(jpeg.begin(), jpeg.begin() + 20),  // cut short
    };
    // Paired with bad by index, so both lists must keep the same order.
    const std::vector<std::string> reasons = {"no image data", "not a PNG or JPEG image", "image"};
    for (std::size_t i = 0; i < bad.size(); ++i) {
        const Result<Image> refused = DecodeImage(bad[i]);
        EXPECT_FALSE(refused);
        EXPECT_NE(refused.Error().find(reasons[i]), std::string::npos) << refused.Error();
    }
    const Result<Image> missing = LoadImageFile("/nonexistent/x.png");
    EXPECT_NE(missing.Error().find("/nonexistent/x.png"), std::string::npos) << missing.Error();
    EXPECT_FALSE(WritePngFile("/nonexistent/dir/x.png", 2, 2, 3, flat));
    // A 2 by 2 RGB image needs 12 bytes and the span offers 5.
    EXPECT_EQ(
        WritePngFile("/tmp/x.png", 2, 2, 3, std::span<const std::uint8_t>(flat.data(), 5)).Error(),
        "no pixels to write")
        << "too few bytes for the size";
}

}  // namespace
}  // namespace rf
