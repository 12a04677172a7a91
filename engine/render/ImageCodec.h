#pragma once
// Decoding PNG and JPEG into RGBA8 images, encoding pixel rows to PNG.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Image.h"

namespace rf {

/// Decodes PNG or JPEG bytes into RGBA8; on failure `out` is left as it was and `error` says why.
bool DecodeImage(std::span<const std::uint8_t> bytes, Image& out, std::string* error = nullptr);
/// Reads and decodes a PNG or JPEG file; on failure `out` is left as it was.
bool LoadImageFile(const std::string& path, Image& out, std::string* error = nullptr);

/// Encodes rows (top-down, 3 or 4 channels, tightly packed) as PNG bytes; empty on bad input.
std::vector<std::uint8_t> EncodePng(int width, int height, int channels,
                                    std::span<const std::uint8_t> rows);
/// Encodes rows as PNG and writes them to a file; false with `error` on bad input or I/O failure.
bool WritePngFile(const std::string& path, int width, int height, int channels,
                  std::span<const std::uint8_t> rows, std::string* error = nullptr);
/// Writes an RGBA8 image as PNG.
bool WritePngFile(const std::string& path, const Image& image, std::string* error = nullptr);

}  // namespace rf
