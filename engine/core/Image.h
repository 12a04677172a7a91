#pragma once
// CPU-side RGBA8 pixel buffers shared by text rendering, textures and screen capture.

#include <cstdint>
#include <vector>

namespace rf {

/// An RGBA8 image, rows top-down. `version` grows when the pixels change so GPU copies can refresh.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  ///< width * height * 4 bytes
    std::uint64_t version = 0;

    /// True when the image has pixels.
    bool Valid() const {
        return width > 0 && height > 0 && pixels.size() == std::size_t(width) * height * 4;
    }
};

}  // namespace rf
