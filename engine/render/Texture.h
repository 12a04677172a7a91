#pragma once
// Textures: an RGBA8 image and how it is sampled.

#include <memory>
#include <string>

#include "engine/core/Image.h"
#include "engine/core/Result.h"
#include "engine/render/GpuResource.h"

namespace rf {

/// How a texture is filtered when sampled.
enum class TextureFilter { Nearest, Linear };
/// How a texture repeats outside 0..1.
enum class TextureWrap { Repeat, Clamp };

/// An image for sampling; change the pixels through Pixels() and call MarkChanged().
class Texture {
public:
    Texture() = default;
    explicit Texture(Image image, std::string name = {});
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    /// The pixels.
    const Image& GetImage() const { return image_; }
    /// The pixels for writing; MarkChanged() afterwards refreshes the device copy.
    Image& Pixels() { return image_; }
    /// Tells devices that the pixels changed.
    void MarkChanged() { image_.version++; }
    /// Width in pixels.
    int Width() const { return image_.width; }
    /// Height in pixels.
    int Height() const { return image_.height; }
    /// The asset path or a descriptive name.
    const std::string& Name() const { return name_; }

    TextureFilter filter = TextureFilter::Linear;
    TextureWrap wrap = TextureWrap::Repeat;
    bool mipmaps = true;

    /// The device's copy (for render devices only).
    std::unique_ptr<GpuResource>& DeviceData() const { return gpu_; }

private:
    Image image_;
    std::string name_;
    mutable std::unique_ptr<GpuResource> gpu_;
};

/// A white square image whose alpha falls from 1 at the centre to 0 at the edge: the dot that
/// untextured particles show.
Image SoftDotImage(int size);

/// Loads a PNG or JPEG file as a texture; a failure when the file is missing or bad.
Result<std::shared_ptr<Texture>> LoadTextureFile(const std::string& path);

}  // namespace rf
