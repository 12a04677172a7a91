#pragma once
// Image utilities of the share: decoding PNG or JPEG bytes, and an end-of-frame screen capture.

#include <cstdint>
#include <functional>
#include <memory>
#include <span>

#include "engine/core/Image.h"
#include "engine/core/routine/Routine.h"
#include "engine/render/RenderTypes.h"

namespace ringfall {

/// Static image helpers.
class TextureHelper {
public:
    /// A new image decoded from PNG or JPEG bytes; nullptr, with a warning, when the bytes are
    /// neither.
    static std::shared_ptr<rf::Image> LoadTexture(std::span<const std::uint8_t> bytes);
    /// Reads the whole frame drawn so far (RGB rows, top-down, the screen's size); false when no
    /// frame can be read.
    static bool CaptureFrame(rf::CapturedFrame& out);
    /// A routine (start it on an owner): waits for the end of the frame, captures the screen and
    /// hands the new image (opaque RGBA) to the callback, or nullptr when no frame could be read.
    static rf::Routine CaptureScreen(std::function<void(std::shared_ptr<rf::Image>)> onCaptured);
};

}  // namespace ringfall
