#pragma once
// Small stateless helpers for game code: Base64 texts, colours from colour texts, whole-file
// reads and writes, clipboard text, number operations, the build's store channel, tween settings
// and placing an interface element over a world point.

#include <glm/vec3.hpp>

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

#include "engine/crypto/Bytes.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Color.h"

namespace rf {
class Camera;
class Transform;
}  // namespace rf

namespace ringfall {

/// Standard Base64 of texts (rf::Base64Text).
class Base64Utility {
public:
    /// Base64 of the text's UTF-8 bytes.
    static std::string EncodeBase64(std::string_view text);
    /// The text the Base64 encodes; throws rf::FormatError when it is not Base64.
    static std::string DecodeBase64(std::string_view base64);
};

/// Colours from colour texts, read by the engine's one colour-text reader ("#" with 3, 4, 6 or 8
/// hexadecimal digits, or a colour name). Never throws.
class HtmlColorUtility {
public:
    /// The colour of the text, or opaque black when it is no colour.
    static rf::Color ToColor(std::string_view text);
    /// The colour of the text, or the fallback when it is no colour.
    static rf::Color ToColor(std::string_view text, const rf::Color& fallback);
};

/// HtmlColorUtility in the form used on texts.
class StringColorExtensions {
public:
    /// The colour of the text, or the fallback (opaque black unless given).
    static rf::Color ToColor(std::string_view text, const rf::Color& fallback = rf::Color::Black());
};

/// Operations on colours.
class ColorExtensions {
public:
    /// The same red, green and blue with this alpha.
    static rf::Color WithAlpha(const rf::Color& color, float alpha) {
        return color.WithAlpha(alpha);
    }
};

/// Whole-file reads and writes. Writes are atomic: a temporary file in the same folder is
/// written, flushed and renamed over the target, so a crash leaves the old file or the new one.
/// Failures throw std::runtime_error naming the path; the target is then unchanged.
class FileUtility {
public:
    /// Every byte of the file.
    static rf::Bytes ReadAllBytes(const std::filesystem::path& path);
    /// Creates or replaces the file with exactly these bytes.
    static void WriteAllBytes(const std::filesystem::path& path, rf::ByteView bytes);
    /// Creates or replaces the file with the texts, each followed by a line feed (UTF-8, no
    /// byte-order mark).
    static void WriteAllLines(const std::filesystem::path& path,
                              std::span<const std::string> lines);
};

/// The system clipboard's plain text (the platform's clipboard service).
class ClipboardUtility {
public:
    /// The clipboard's text; empty when there is none or no platform runs.
    static std::string GetText();
    /// Puts the text on the clipboard; false when the system refused it or no platform runs.
    static bool SetText(const std::string& text);
};

/// Number operations.
class MathUtility {
public:
    /// min when value < min, else max when value > max, else value (min is tested first).
    static float Clamp(float min, float max, float value);
    /// inclusive: min <= value <= max; otherwise min < value < max.
    static bool InRange(float min, float max, float value, bool inclusive);
    /// A uniform draw from the engine's random source between min and max, both included.
    static float RandomRange(float min, float max);
    /// A uniform draw from the engine's random source from min to max excluded (min when
    /// max <= min).
    static int RandomRange(int min, int max);
    /// Sum of the values in 32-bit wrapping arithmetic; 0 for none.
    static std::int32_t Sum(std::span<const std::int32_t> values);
    /// Whether a*factor and b*factor, each cut toward zero to a 32-bit integer, are equal
    /// (factor 100 compares to two decimals). Values past the 32-bit range saturate at its ends;
    /// a NaN equals nothing.
    static bool ApproximatelyEqual(float a, float b, std::int32_t factor);
};

/// MathUtility::Sum in the form used on arrays.
class IntArrayExtensions {
public:
    /// MathUtility::Sum of the values.
    static std::int32_t Sum(std::span<const std::int32_t> values) {
        return MathUtility::Sum(values);
    }
};

/// The store or portal a build is made for.
enum class StoreChannelType {
    AppStore = 0,
    GooglePlay = 1,
    Orlapp = 2,
    AmazonStore = 3,
    GameZelmo = 4,
    OtherIOS = 5,
    OtherAndroid = 6,
    Unknow = 7,  ///< spelt so because callers rely on it
};

/// The build's store channel.
class StoreChannelInfo {
public:
    /// The channel this build is made for: the game is built as its Android title, GooglePlay.
    static StoreChannelType StoreChannel() { return StoreChannelType::GooglePlay; }
};

/// Tween settings in one call.
class TweenExtensions {
public:
    /// Sets the tween's ease, then the phase whose updates drive it (frame, after the frame,
    /// physics step or by hand), and returns the same tween for chaining.
    static rf::TweenHandle& SetEaseAndUpdate(rf::TweenHandle& tween, rf::Ease ease,
                                             rf::TweenPhase phase);
};

/// Placing interface elements over points of the 3D world.
class UIPositionUtility {
public:
    /// Projects the world point to the screen with the camera (the main camera when none is
    /// given), takes that point into the local coordinates of the target's parent rectangle and
    /// sets the target's local position to (x, y, 0). Does nothing without a camera or without a
    /// parent rectangle.
    static void PlaceAtWorldPosition(rf::Transform& target, const glm::vec3& worldPosition,
                                     const rf::Camera* camera = nullptr);
};

}  // namespace ringfall
