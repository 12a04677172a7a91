/*
 * Offers game code stateless shortcuts over engine services and settles what a failure means for
 * the caller. Decoding and file access throw, colour parsing returns the fallback, and the
 * clipboard and placement functions return quietly when the platform or camera they need is
 * absent. Both file writers share one path, since WriteAllLines joins its text and hands it to
 * WriteAllBytes.
 */
#include "game/common/SmallUtilities.h"

#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>
#include <optional>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/crypto/Base64Text.h"
#include "engine/platform/PlatformSystem.h"
#include "engine/render/Camera.h"
#include "engine/storage/AtomicFile.h"
#include "engine/text/ColorText.h"
#include "engine/ui/RectTransform.h"

namespace ringfall {

namespace {

constexpr std::string_view kLineEnd = "\n";

// a * factor cut toward zero into the 32-bit range (saturating); empty for a NaN.
std::optional<std::int64_t> CutToInt(float value, std::int32_t factor) {
    // The inner cast drops any excess precision the multiplication may carry, so the cut works on
    // a true float product.
    const double product =
        static_cast<double>(static_cast<float>(value * static_cast<float>(factor)));
    // A NaN has to leave here: it would pass by both range checks below, and converting it to an
    // integer is undefined. Infinities are caught by those checks.
    if (std::isnan(product)) return std::nullopt;
    constexpr double kLow = std::numeric_limits<std::int32_t>::min();
    constexpr double kHigh = std::numeric_limits<std::int32_t>::max();
    if (product <= kLow) return static_cast<std::int64_t>(kLow);
    if (product >= kHigh) return static_cast<std::int64_t>(kHigh);
    return static_cast<std::int64_t>(product);  // in range: truncation toward zero is defined
}

}  // namespace

std::string Base64Utility::EncodeBase64(std::string_view text) {
    return rf::Base64Text::Encode(text);
}

std::string Base64Utility::DecodeBase64(std::string_view base64) {
    return rf::Base64Text::Decode(base64).OrThrow<rf::FormatError>();
}

rf::Color HtmlColorUtility::ToColor(std::string_view text) {
    return ToColor(text, rf::Color::Black());
}

rf::Color HtmlColorUtility::ToColor(std::string_view text, const rf::Color& fallback) {
    glm::vec4 color;
    // color is read only after a successful parse, so a failed one cannot let a half-filled value
    // through.
    return rf::ParseColorText(text, color) ? rf::Color(color) : fallback;
}

rf::Color StringColorExtensions::ToColor(std::string_view text, const rf::Color& fallback) {
    return HtmlColorUtility::ToColor(text, fallback);
}

rf::Bytes FileUtility::ReadAllBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot open " + path.string());
    // The extra parentheses around the first iterator keep this line from being read as a function
    // declaration.
    rf::Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) throw std::runtime_error("cannot read " + path.string());
    return bytes;
}

void FileUtility::WriteAllBytes(const std::filesystem::path& path, rf::ByteView bytes) {
    const rf::FileWriteResult result = rf::WriteFileAtomic(path, rf::BytesToString(bytes));
    if (!result) throw std::runtime_error("cannot write " + path.string() + ": " + result.Error());
}

void FileUtility::WriteAllLines(const std::filesystem::path& path,
                                std::span<const std::string> lines) {
    std::string text;
    for (const std::string& line : lines) {
        // Line feeds inside an element are not escaped, so one element "a\nb" reads back as two
        // lines. An empty span writes an empty file.
        text += line;
        text += kLineEnd;
    }
    WriteAllBytes(path, rf::AsBytes(text));
}

std::string ClipboardUtility::GetText() {
    rf::PlatformSystem* platform = rf::PlatformSystem::TryGet();
    return platform ? platform->GetClipboard().GetText() : std::string();
}

bool ClipboardUtility::SetText(const std::string& text) {
    rf::PlatformSystem* platform = rf::PlatformSystem::TryGet();
    return platform && platform->GetClipboard().SetText(text);
}

// The bounds come before the value in the parameter list. With crossed bounds the first test
// decides: Clamp(5, 1, 3) returns 5. A NaN value fails both tests and comes back unchanged.
float MathUtility::Clamp(float min, float max, float value) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
}

bool MathUtility::InRange(float min, float max, float value, bool inclusive) {
    return inclusive ? (min <= value && value <= max) : (min < value && value < max);
}

float MathUtility::RandomRange(float min, float max) {
    return rf::Random::Range(min, max);
}

int MathUtility::RandomRange(int min, int max) {
    return rf::Random::Range(min, max);
}

std::int32_t MathUtility::Sum(std::span<const std::int32_t> values) {
    // Unsigned arithmetic wraps by definition; the cast back is two's complement (C++20).
    std::uint32_t sum = 0;
    // Adding 1 to 2147483647 therefore gives -2147483648 instead of the undefined behaviour of
    // signed overflow.
    for (std::int32_t v : values) sum += static_cast<std::uint32_t>(v);
    return static_cast<std::int32_t>(sum);
}

bool MathUtility::ApproximatelyEqual(float a, float b, std::int32_t factor) {
    const auto ca = CutToInt(a, factor);
    const auto cb = CutToInt(b, factor);
    // This compares cut values, not distance. With factor 100, 1.231 and 1.239 both become 123 and
    // match, while 1.229 becomes 122 and differs from 1.231. Cutting toward zero also makes -0.005
    // and 0.005 equal. The presence tests must come first, as an empty optional may not be
    // dereferenced.
    return ca && cb && *ca == *cb;
}

rf::TweenHandle& TweenExtensions::SetEaseAndUpdate(rf::TweenHandle& tween, rf::Ease ease,
                                                   rf::TweenPhase phase) {
    return tween.WithEase(ease).InPhase(phase);
}

void UIPositionUtility::PlaceAtWorldPosition(rf::Transform& target, const glm::vec3& worldPosition,
                                             const rf::Camera* camera) {
    if (!camera) camera = rf::Camera::Main();
    if (!camera) return;
    rf::Transform* parent = target.Parent();
    // A local position is measured from the direct parent, so that parent's rectangle must do the
    // conversion; another ancestor's would give an offset result.
    rf::RectTransform* parentRect =
        parent ? parent->GetGameObject().GetComponent<rf::RectTransform>() : nullptr;
    if (!parentRect) return;
    const glm::vec3 screen = camera->WorldToScreenPoint(worldPosition);
    // The interface's canvases are screen overlays: no camera takes part in this step.
    const glm::vec2 local = parentRect->ScreenToLocal({screen.x, screen.y});
    target.SetLocalPosition({local.x, local.y, 0.0f});
}

}  // namespace ringfall
