/*
 * Supplies pixels to the share code, from encoded bytes or from the screen. LoadTexture decodes
 * bytes into a new image, while CaptureFrame reads raw RGB rows at once; CaptureScreen waits for
 * the end of the frame, calls CaptureFrame and widens the rows to opaque RGBA.
 */
#include "game/share/TextureHelper.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/RenderSystem.h"

namespace ringfall {

std::shared_ptr<rf::Image> TextureHelper::LoadTexture(std::span<const std::uint8_t> bytes) {
    rf::Result<rf::Image> decoded = rf::DecodeImage(bytes);
    if (!decoded) {
        rf::Log::Warning("TextureHelper: the image does not decode: {0}", decoded.Error());
        return nullptr;
    }
    auto image = std::make_shared<rf::Image>(std::move(*decoded));
    ++image->version;
    return image;
}

bool TextureHelper::CaptureFrame(rf::CapturedFrame& out) {
    rf::RenderSystem* render = rf::RenderSystem::Current();
    // A capture that reports success with a zero size counts as a failure too, so callers can rely
    // on a positive width and height.
    if (render == nullptr || !render->CaptureScreen(out) || out.width <= 0 || out.height <= 0)
        return false;
    return true;
}

rf::Routine TextureHelper::CaptureScreen(
    std::function<void(std::shared_ptr<rf::Image>)> onCaptured) {
    co_await rf::EndOfFrame{};
    rf::CapturedFrame frame;
    std::shared_ptr<rf::Image> image;
    if (CaptureFrame(frame)) {
        image = std::make_shared<rf::Image>();
        image->width = frame.width;
        image->height = frame.height;
        // Casting first makes the product a size_t rather than an int. Pixel 2, for instance, is
        // read from bytes 6 to 8 and written to bytes 8 to 10, with alpha 255 at byte 11.
        image->pixels.resize(std::size_t(frame.width) * frame.height * 4);
        for (std::size_t p = 0, n = std::size_t(frame.width) * frame.height; p < n; ++p) {
            image->pixels[p * 4 + 0] = frame.rgb[p * 3 + 0];
            image->pixels[p * 4 + 1] = frame.rgb[p * 3 + 1];
            image->pixels[p * 4 + 2] = frame.rgb[p * 3 + 2];
            image->pixels[p * 4 + 3] = 255;
        }
        ++image->version;
    } else {
        rf::Log::Warning("TextureHelper: the screen could not be captured");
    }
    if (onCaptured) onCaptured(std::move(image));
}

}  // namespace ringfall
