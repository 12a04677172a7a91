#include "engine/render/ImageCodec.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <cstdio>
#include <fstream>
#include <limits>

namespace rf {

namespace {

void SetError(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

// Large enough for any texture the game ships; larger claims in a header are treated as corrupt.
constexpr int kMaxImageSide = 16384;

}  // namespace

bool DecodeImage(std::span<const std::uint8_t> bytes, Image& out, std::string* error) {
    if (bytes.empty()) {
        SetError(error, "no image data");
        return false;
    }
    if (bytes.size() > std::size_t(std::numeric_limits<int>::max())) {
        SetError(error, "image data too large");
        return false;
    }
    int w = 0, h = 0, n = 0;
    const int length = int(bytes.size());
    if (!stbi_info_from_memory(bytes.data(), length, &w, &h, &n)) {
        SetError(error, std::string("not a PNG or JPEG image: ") + stbi_failure_reason());
        return false;
    }
    if (w <= 0 || h <= 0 || w > kMaxImageSide || h > kMaxImageSide) {
        SetError(error, "image size out of range");
        return false;
    }
    stbi_uc* data = stbi_load_from_memory(bytes.data(), length, &w, &h, &n, 4);
    if (!data) {
        SetError(error, std::string("image decoding failed: ") + stbi_failure_reason());
        return false;
    }
    out.width = w;
    out.height = h;
    out.pixels.assign(data, data + std::size_t(w) * h * 4);
    out.version++;
    stbi_image_free(data);
    return true;
}

bool LoadImageFile(const std::string& path, Image& out, std::string* error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        SetError(error, "cannot open " + path);
        return false;
    }
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                                    std::istreambuf_iterator<char>());
    std::string why;
    if (!DecodeImage(bytes, out, &why)) {
        SetError(error, path + ": " + why);
        return false;
    }
    return true;
}

namespace {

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
    if (!stbi_write_png_to_func(AppendBytes, &png, width, height, channels, rows.data(),
                                width * channels)) {
        png.clear();
    }
    return png;
}

bool WritePngFile(const std::string& path, int width, int height, int channels,
                  std::span<const std::uint8_t> rows, std::string* error) {
    if (!ValidRows(width, height, channels, rows)) {
        SetError(error, "no pixels to write");
        return false;
    }
    std::vector<std::uint8_t> png = EncodePng(width, height, channels, rows);
    if (png.empty()) {
        SetError(error, "PNG encoding failed");
        return false;
    }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) {
        SetError(error, "cannot write " + path);
        return false;
    }
    file.write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
    file.close();
    if (!file) {
        SetError(error, "cannot write " + path);
        return false;
    }
    return true;
}

bool WritePngFile(const std::string& path, const Image& image, std::string* error) {
    if (!image.Valid()) {
        SetError(error, "no pixels to write");
        return false;
    }
    return WritePngFile(path, image.width, image.height, 4, image.pixels, error);
}

}  // namespace rf
