#pragma once
// Pad or phone, told by the screen's physical diagonal.

namespace ringfall {

/// What kind of device the game runs on.
enum class DeviceKind {
    NotMobileDevice = 0,
    AndroidPad = 1,
    AndroidPhone = 2,
    IPhone = 3,
    IPad = 4,
};

/// Tells a pad from a phone: a screen diagonal of 7 inches or more is a pad. Every call reads the
/// screen size and density anew, so a resized window may change the answer.
///
/// The diagonal is sqrt(w*w + h*h) / dpi with the squares summed in 64 bits. When the density
/// is unknown (0, as headless runs and most desktops report it) the quotient is infinite and
/// any non-empty screen counts as a pad; a 0 x 0 screen gives no number and counts as a phone.
class DeviceKindUtility {
public:
    /// The diagonal in inches at or above which a device is a pad.
    static constexpr double kPadDiagonalInches = 7.0;

    /// AndroidPad or AndroidPhone for the engine's screen size and the device's density.
    static DeviceKind GetDeviceKind();
    /// The kind is AndroidPad or IPad.
    static bool IsPad();
    /// The kind is AndroidPhone or IPhone.
    static bool IsPhone();

    /// AndroidPad or AndroidPhone for a screen of that many pixels at that density.
    static DeviceKind KindOf(int widthPixels, int heightPixels, float dpi);
};

}  // namespace ringfall
