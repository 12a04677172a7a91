/*
 * Wraps images as named textures with a non-zero version, loads them from files, and computes a
 * soft white dot.
 */
#include "engine/render/Texture.h"

#include <algorithm>
#include <cmath>

#include "engine/render/ImageCodec.h"

namespace rf {

Texture::Texture(Image image, std::string name) : image_(std::move(image)), name_(std::move(name)) {
    if (image_.version == 0) image_.version = 1;
}

Texture::~Texture() = default;

Image SoftDotImage(int size) {
    Image image;
    image.width = image.height = size;
    image.pixels.resize(std::size_t(size) * size * 4, 255);
    image.version = 1;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Samples pixel centres, which keeps the dot symmetric: at size 4, x runs from -0.75
            // to 0.75.
            const float dx = (float(x) + 0.5f) / float(size) * 2.f - 1.f;
            const float dy = (float(y) + 0.5f) / float(size) * 2.f - 1.f;
            const float a = std::clamp(1.f - std::sqrt(dx * dx + dy * dy), 0.f, 1.f);
            // The square root fattens the falloff: halfway out, a = 0.5 gives alpha 180 instead of
            // 128. Beyond the radius alpha is 0.
            image.pixels[(std::size_t(y) * size + x) * 4 + 3] =
                std::uint8_t(std::lround(std::sqrt(a) * 255.f));
        }
    }
    return image;
}

Result<std::shared_ptr<Texture>> LoadTextureFile(const std::string& path) {
    Result<Image> image = LoadImageFile(path);
    if (!image) return Fail(image.Error());
    return std::make_shared<Texture>(std::move(*image), path);
}

}  // namespace rf
