#include "engine/render/Texture.h"

#include "engine/render/ImageCodec.h"

namespace rf {

Texture::Texture(Image image, std::string name) : image_(std::move(image)), name_(std::move(name)) {
    if (image_.version == 0) image_.version = 1;
}

Texture::~Texture() = default;

std::shared_ptr<Texture> LoadTextureFile(const std::string& path, std::string* error) {
    Image image;
    if (!LoadImageFile(path, image, error)) return nullptr;
    return std::make_shared<Texture>(std::move(image), path);
}

}  // namespace rf
