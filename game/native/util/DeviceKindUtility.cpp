#include "game/native/util/DeviceKindUtility.h"

#include <cmath>
#include <cstdint>

#include "engine/core/Engine.h"
#include "engine/platform/PlatformSystem.h"

namespace ringfall {

DeviceKind DeviceKindUtility::KindOf(int widthPixels, int heightPixels, float dpi) {
    const std::int64_t w = widthPixels;
    const std::int64_t h = heightPixels;
    const double diagonalPixels = std::sqrt(static_cast<double>(w * w + h * h));
    const double inches = diagonalPixels / static_cast<double>(dpi);
    // A NaN quotient (0 / 0) fails the comparison: a phone.
    return inches >= kPadDiagonalInches ? DeviceKind::AndroidPad : DeviceKind::AndroidPhone;
}

DeviceKind DeviceKindUtility::GetDeviceKind() {
    int width = 0;
    int height = 0;
    if (const rf::Engine* engine = rf::Engine::TryGet()) {
        width = engine->ScreenWidth();
        height = engine->ScreenHeight();
    }
    float dpi = 0;
    if (rf::PlatformSystem* platform = rf::PlatformSystem::TryGet())
        dpi = platform->Device().ScreenDpi();
    return KindOf(width, height, dpi);
}

bool DeviceKindUtility::IsPad() {
    const DeviceKind kind = GetDeviceKind();
    return kind == DeviceKind::AndroidPad || kind == DeviceKind::IPad;
}

bool DeviceKindUtility::IsPhone() {
    const DeviceKind kind = GetDeviceKind();
    return kind == DeviceKind::AndroidPhone || kind == DeviceKind::IPhone;
}

}  // namespace ringfall
