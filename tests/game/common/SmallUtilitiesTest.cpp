// The small utilities: colour texts, numbers without undefined behaviour, atomic whole-file
// writes, the clipboard and placing an element over a world point.

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/platform/PlatformSystem.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/common/SmallUtilities.h"
#include "support/TempFolder.h"
#include "support/TestEngine.h"

namespace ringfall {
namespace {

TEST(SmallUtilities, ColourTextsNeverThrow) {
    // The last two digits are alpha: hex 80 is 128, hence 128 / 255.
    EXPECT_EQ(HtmlColorUtility::ToColor("#FF000080"), rf::Color(1, 0, 0, 128 / 255.f));
    // In the short form each digit is doubled, so #0F0 means #00FF00.
    EXPECT_EQ(HtmlColorUtility::ToColor("#0F0"), rf::Color(0, 1, 0, 1));
    EXPECT_EQ(HtmlColorUtility::ToColor("white"), rf::Color::White());
    const rf::Color fallback(0.1f, 0.2f, 0.3f, 0.4f);
    // Includes a wrong digit count, letters that are not hex and a code without its leading #.
    // None of them throws; black or the given fallback comes back.
    for (const char* bad : {"", "#", "no colour", "#12", "#GGGGGG", "FF0000"}) {
        EXPECT_EQ(HtmlColorUtility::ToColor(bad), rf::Color::Black()) << bad;
        EXPECT_EQ(HtmlColorUtility::ToColor(bad, fallback), fallback) << bad;
        EXPECT_EQ(StringColorExtensions::ToColor(bad), rf::Color::Black()) << bad;
        EXPECT_EQ(StringColorExtensions::ToColor(bad, fallback), fallback) << bad;
    }
    EXPECT_EQ(ColorExtensions::WithAlpha(rf::Color(0.5f, 0.25f, 1, 1), 0.2f),
              rf::Color(0.5f, 0.25f, 1, 0.2f));
}

TEST(SmallUtilities, Base64FormsForward) {
    // The text is four bytes, 5A 6F C3 AB. Three of them fill the first group of four characters
    // and the last one needs two padding signs.
    EXPECT_EQ(Base64Utility::EncodeBase64("Zo\xC3\xAB"), "Wm/Dqw==");
    EXPECT_EQ(Base64Utility::DecodeBase64("Wm/Dqw=="), "Zo\xC3\xAB");
    // With one padding sign removed the length is 7, not a multiple of four, and decoding throws.
    EXPECT_THROW(Base64Utility::DecodeBase64("Wm/Dqw="), rf::FormatError);
}

TEST(SmallUtilities, ClampAndRange) {
    // The arguments are minimum, maximum and then the value.
    EXPECT_EQ(MathUtility::Clamp(0, 10, -1), 0);
    EXPECT_EQ(MathUtility::Clamp(0, 10, 11), 10);
    EXPECT_EQ(MathUtility::Clamp(0, 10, 5), 5);
    // min above max: min below it, max for everything else.
    EXPECT_EQ(MathUtility::Clamp(10, 0, 9), 10);
    // The minimum is tested first: 10 is not below 10, but it is above the maximum 0, so 0 comes
    // back, whereas 9 gave 10.
    EXPECT_EQ(MathUtility::Clamp(10, 0, 10), 0);
    EXPECT_EQ(MathUtility::Clamp(10, 0, 50), 0);
    // The last argument decides whether the bounds themselves count as inside.
    EXPECT_TRUE(MathUtility::InRange(2, 5, 2, true));
    EXPECT_FALSE(MathUtility::InRange(2, 5, 2, false));
    EXPECT_TRUE(MathUtility::InRange(2, 5, 3, false));
    // Equal bounds are allowed and give that bound.
    EXPECT_EQ(MathUtility::RandomRange(4, 4), 4);
    for (int i = 0; i < 100; ++i) {
        // The upper bound is excluded for whole numbers, so 3 must not appear; the float form
        // below may return its upper bound.
        const int n = MathUtility::RandomRange(1, 3);
        EXPECT_TRUE(n == 1 || n == 2);
        const float f = MathUtility::RandomRange(1.0f, 2.0f);
        EXPECT_TRUE(f >= 1.0f && f <= 2.0f);
    }
}

TEST(SmallUtilities, SumWrapsAndCutsAreDefined) {
    EXPECT_EQ(MathUtility::Sum({}), 0);
    // One past the largest int wraps round to the smallest instead of being undefined signed
    // overflow.
    const std::vector<std::int32_t> wrap = {INT_MAX, 1};
    EXPECT_EQ(MathUtility::Sum(wrap), INT_MIN);
    const std::vector<std::int32_t> back = {INT_MIN, -1, 5};
    // INT_MIN - 1 wraps to INT_MAX, and adding 5 wraps back up to INT_MIN + 4.
    EXPECT_EQ(IntArrayExtensions::Sum(back), INT_MIN + 4);  // down past the bottom, up past the top

    const struct {
        float a, b;
        int factor;
        bool equal;
    } cases[] = {
        {1.234f, 1.239f, 100, true}, {1.234f, 1.239f, 1000, false},
        {-0.5f, 0.5f, 1, true},  // both cut to 0
        {3e9f, 4e9f, 1, true},   // both saturate at the 32-bit top
        {-3e9f, 3e9f, 1, false},     {INFINITY, 1e20f, 1, true},
        {NAN, NAN, 100, false},      {NAN, 0.0f, 100, false},
    };
    // Both values are multiplied by the factor, cut to whole numbers and compared. With 100, 1.234
    // and 1.239 both become 123; with 1000 they become 1234 and 1239. NaN equals nothing, not even
    // another NaN.
    for (const auto& c : cases)
        EXPECT_EQ(MathUtility::ApproximatelyEqual(c.a, c.b, c.factor), c.equal)
            << c.a << " " << c.b << " x" << c.factor;
}

// Binary mode keeps line endings as they are on disk, so the newline check holds on every
// platform.
std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(SmallUtilities, WholeFilesAreReplacedAtomically) {
    rf::test::TempFolder folder;
    const auto path = folder.Path() / "data.bin";
    // The length is given because the text contains a zero byte; without it the string would end
    // after "a".
    const std::string bytes("a\0b\xFF", 4);
    FileUtility::WriteAllBytes(path, rf::AsBytes(bytes));
    EXPECT_EQ(FileUtility::ReadAllBytes(path), rf::Bytes(bytes.begin(), bytes.end()));
    const std::vector<std::string> lines = {"first", "Zo\xC3\xAB", ""};
    FileUtility::WriteAllLines(path, lines);
    // Every line gets its own newline, the last included, so the empty third line shows up as the
    // second of the two final newlines.
    EXPECT_EQ(ReadText(path), "first\nZo\xC3\xAB\n\n");
    // Only the target is left in the folder: no temporary file stays behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1);
    // Writing nothing over existing content must leave an empty file, not the old lines.
    FileUtility::WriteAllBytes(path, {});
    EXPECT_TRUE(FileUtility::ReadAllBytes(path).empty());
}

TEST(SmallUtilities, FileErrorsThrowAndLeaveTheTarget) {
    rf::test::TempFolder folder;
    EXPECT_THROW(FileUtility::ReadAllBytes(folder.Path() / "missing"), std::runtime_error);
    // Folders on the way to the target are not created; a path without them is an error.
    EXPECT_THROW(FileUtility::WriteAllBytes(folder.Path() / "no" / "such" / "folder", {}),
                 std::runtime_error);
    // A folder in the target's place is not replaced.
    std::filesystem::create_directory(folder.Path() / "taken");
    // The inner folder proves the point: had "taken" been removed or swapped for a file, the last
    // check would fail.
    std::filesystem::create_directory(folder.Path() / "taken" / "inside");
    EXPECT_THROW(FileUtility::WriteAllBytes(folder.Path() / "taken", rf::AsBytes("x")),
                 std::runtime_error);
    EXPECT_TRUE(std::filesystem::is_directory(folder.Path() / "taken" / "inside"));
}

TEST(SmallUtilities, ClipboardGoesThroughThePlatform) {
    rf::test::TestEngine test;
    // The recorders have to be in place before the first SetText, so that the text goes to them.
    rf::RecordingClipboard& clipboard = rf::PlatformSystem::Get().UseRecorders().clipboard;
    EXPECT_TRUE(ClipboardUtility::SetText("copied Zo\xC3\xAB"));
    EXPECT_EQ(ClipboardUtility::GetText(), "copied Zo\xC3\xAB");
    EXPECT_EQ(clipboard.Sets(), std::vector<std::string>{"copied Zo\xC3\xAB"});
}

TEST(SmallUtilities, PlacesAnElementOverAWorldPoint) {
    rf::test::TestEngine test;
    rf::GameObject& cam = rf::GameObject::Create("Main");
    // The placement is given no camera, so the scene's camera carries the main camera tag.
    cam.SetTag(rf::Camera::kMainCameraTag);
    cam.GetTransform().SetPosition({0, 0, -10});
    cam.AddComponent<rf::Camera>();
    rf::GameObject& canvas = rf::GameObject::Create("Canvas");
    canvas.AddComponent<rf::Canvas>();
    rf::GameObject& panel = rf::GameObject::Create("Panel");
    panel.GetTransform().SetParent(&canvas.GetTransform(), false);
    auto& panelRect = panel.AddComponent<rf::RectTransform>();
    panelRect.sizeDelta = {200, 200};
    // Moves the panel off the canvas's origin. With the panel at the origin the expected position
    // would be 0, 0, which a marker that was never placed might show as well.
    panelRect.SetAnchoredPosition({100, 50});
    rf::GameObject& marker = rf::GameObject::Create("Marker");
    marker.GetTransform().SetParent(&panel.GetTransform(), false);
    marker.AddComponent<rf::RectTransform>();
    test.Step(2);
    // The point straight ahead of the camera is the screen's centre, the canvas's origin, which
    // lies at (-100, -50) from the panel.
    UIPositionUtility::PlaceAtWorldPosition(marker.GetTransform(), {0, 0, 0});
    const glm::vec3 local = marker.GetTransform().LocalPosition();
    EXPECT_NEAR(local.x, -100, 1e-3f);
    EXPECT_NEAR(local.y, -50, 1e-3f);
    // Compared exactly: the marker must stay in the panel's plane.
    EXPECT_EQ(local.z, 0);
}

}  // namespace
}  // namespace ringfall
