/*
 * Turns PNG or JPEG bytes into RGBA8 images with stb_image, and pixel rows into PNG bytes with
 * stb_image_write. The file functions wrap the in-memory ones: LoadImageFile reads the whole file
 * before decoding, and WritePngFile finishes encoding before it opens its target. Failures come
 * back as Result errors, except from EncodePng, which signals them with an empty vector.
 */
#include "engine/render/ImageCodec.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <cstdio>
#include <fstream>
#include <limits>

namespace rf {

namespace {

// Large enough for any texture the game ships; larger claims in a header are treated as corrupt.
constexpr int kMaxImageSide = 16384;

}  // namespace

Result<Image> DecodeImage(std::span<const std::uint8_t> bytes) {
    if (bytes.empty()) return Fail("no image data");
    // stb takes the length as an int, so a larger size would not survive the cast below.
    if (bytes.size() > std::size_t(std::numeric_limits<int>::max()))
        return Fail("image data too large");
    int w = 0, h = 0, n = 0;
    const int length = int(bytes.size());
    // Reads the dimensions without decoding, so the limit applies before pixels are allocated:
    // 16384 x 16384 at four bytes each is already 1 GiB.
    if (!stbi_info_from_memory(bytes.data(), length, &w, &h, &n))
        return Fail(std::string("not a PNG or JPEG image: ") + stbi_failure_reason());
    if (w <= 0 || h <= 0 || w > kMaxImageSide || h > kMaxImageSide)
        return Fail("image size out of range");
    // The 4 asks for RGBA whatever the source holds. n still receives the source's own channel
    // count, so the copy below must multiply by 4 and not by n.
    stbi_uc* data = stbi_load_from_memory(bytes.data(), length, &w, &h, &n, 4);
    if (!data) return Fail(std::string("image decoding failed: ") + stbi_failure_reason());
    Image out;
    out.width = w;
    out.height = h;
    out.pixels.assign(data, data + std::size_t(w) * h * 4);
    out.version = 1;
    stbi_image_free(data);
    return out;
}

Result<Image> LoadImageFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return Fail("cannot open " + path);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                                    std::istreambuf_iterator<char>());
    Result<Image> image = DecodeImage(bytes);
    if (!image) return Fail(path + ": " + image.Error());
    return image;
}

namespace {

// The sign tests come first because a negative side cast to size_t would become huge. Surplus
// bytes in rows are accepted.
bool ValidRows(int width, int height, int channels, std::span<const std::uint8_t> rows) {
    return width > 0 && height > 0 && (channels == 3 || channels == 4) &&
           rows.size() >= std::size_t(width) * height * channels;
}

void AppendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    auto* bytes = static_cast<const std::uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

}  // namespace

std::vector<std::uint8_t> EncodePng(int width, int height, int channels,
                                    std::span<const std::uint8_t> rows) {
    std::vector<std::uint8_t> png;
    if (!ValidRows(width, height, channels, rows)) return png;
    // Level 4 halves the encoding time of stb's default for about 10 % more bytes.
    stbi_write_png_compression_level = 4;
    // The last argument is the distance in bytes between row starts: 300 for 100 pixels of 3
    // channels, as rows carry no padding.
    if (!stbi_write_png_to_func(AppendBytes, &png, width, height, channels, rows.data(),
                                width * channels)) {
        png.clear();
    }
    return png;
}

Result<> WritePngFile(const std::string& path, int width, int height, int channels,
                      std::span<const std::uint8_t> rows) {
    // Tested here as well as in EncodePng, whose empty result cannot tell bad input from a failed
    // encoding.
    if (!ValidRows(width, height, channels, rows)) return Fail("no pixels to write");
    std::vector<std::uint8_t> png = EncodePng(width, height, channels, rows);
    if (png.empty()) return Fail("PNG encoding failed");
    // Opened only once the PNG is complete, because trunc empties an existing file.
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) return Fail("cannot write " + path);
    file.write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
    // Closing flushes what is still buffered, so the test after it also catches a write that fails
    // only then.
    file.close();
    if (!file) return Fail("cannot write " + path);
    return {};
}

Result<> WritePngFile(const std::string& path, const Image& image) {
    if (!image.Valid()) return Fail("no pixels to write");
    return WritePngFile(path, image.width, image.height, 4, image.pixels);
}

}  // namespace rf
