#pragma once
// Decoding PNG and JPEG into RGBA8 images, encoding pixel rows to PNG.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Image.h"
#include "engine/core/Result.h"

namespace rf {

/// Decodes PNG or JPEG bytes into an RGBA8 image (version 1), or says why they do not decode.
Result<Image> DecodeImage(std::span<const std::uint8_t> bytes);
/// Reads and decodes a PNG or JPEG file; a failure names the file.
Result<Image> LoadImageFile(const std::string& path);

/// Encodes rows (top-down, 3 or 4 channels, tightly packed) as PNG bytes; empty on bad input.
std::vector<std::uint8_t> EncodePng(int width, int height, int channels,
                                    std::span<const std::uint8_t> rows);
/// Encodes rows as PNG and writes them to a file; a failure on bad input or I/O says which.
Result<> WritePngFile(const std::string& path, int width, int height, int channels,
                      std::span<const std::uint8_t> rows);
/// Writes an RGBA8 image as PNG.
Result<> WritePngFile(const std::string& path, const Image& image);

}  // namespace rf
