#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <cstdlib>
#include <vector>

#include "engine/render/ImageCodec.h"
#include "support/TestEngine.h"

namespace rf {
namespace {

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
        std::string error;
        ASSERT_TRUE(WritePngFile(file, w, h, channels, rows, &error)) << error;
        Image back;
        ASSERT_TRUE(LoadImageFile(file, back, &error)) << error;
        ASSERT_EQ(back.width, w);
        ASSERT_EQ(back.height, h);
        for (int i = 0; i < w * h; ++i) {
            for (int c = 0; c < 3; ++c) ASSERT_EQ(back.pixels[i * 4 + c], rows[i * channels + c]);
            ASSERT_EQ(back.pixels[i * 4 + 3], channels == 4 ? rows[i * 4 + 3] : 255);
        }
    }
    test::RemoveTree(dir);
}

TEST(ImageCodec, JpegDecodesAndBadInputIsRefusedWithoutChangingTheImage) {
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
            auto* out = static_cast<std::vector<std::uint8_t>*>(ctx);
            out->insert(out->end(), static_cast<std::uint8_t*>(data),
                        static_cast<std::uint8_t*>(data) + size);
        },
        &jpeg, 16, 16, 3, flat.data(), 95);
    Image image;
    ASSERT_TRUE(DecodeImage(jpeg, image));
    EXPECT_EQ(image.width, 16);
    EXPECT_NEAR(image.pixels[0], 200, 3);
    EXPECT_NEAR(image.pixels[1], 100, 3);

    const Image before = image;
    const std::vector<std::vector<std::uint8_t>> bad = {
        {},
        {'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e'},
        std::vector<std::uint8_t>(jpeg.begin(), jpeg.begin() + 20),  // cut short
    };
    for (const auto& bytes : bad) {
        std::string error;
        EXPECT_FALSE(DecodeImage(bytes, image, &error));
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(image.pixels, before.pixels);
        EXPECT_EQ(image.version, before.version);
    }
    std::string error;
    EXPECT_FALSE(LoadImageFile("/nonexistent/x.png", image, &error));
    EXPECT_FALSE(WritePngFile("/nonexistent/dir/x.png", 2, 2, 3, flat, &error));
    EXPECT_FALSE(
        WritePngFile("/tmp/x.png", 2, 2, 3, std::span<const std::uint8_t>(flat.data(), 5), &error))
        << "too few bytes for the size";
}

}  // namespace
}  // namespace rf
