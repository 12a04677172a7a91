/*
 * Drives the share component and checks that an image ends up as a PNG in one file of the data
 * directory, whose file URL, text and MIME type go to the Android bridge. A screenshot share runs
 * over several frames, so the tests step the engine until the recorder shows a ShareImage call or
 * Busy() falls; a given image goes out inside the call itself. The completion is counted some time
 * after a successful ShareImage, which is why the tests run game time on before they read the
 * counter.
 */
#include <filesystem>

#include "ShareTestSupport.h"
#include "engine/render/ImageCodec.h"
#include "game/share/SocialSharing.h"
#include "game/share/TextureHelper.h"

namespace ringfall::test {
namespace {

class SocialSharingTest : public ShareTest {
protected:
    // The base set-up comes first because it forgets the service's process state; run after Init
    // it would wipe what Init has just built.
    void SetUp() override {
        ShareTest::SetUp();
        RateShareHelper::Init("id");
        sharing = rf::GameObject::Find("RateShareHelper")->GetComponent<SocialSharing>();
        ASSERT_NE(sharing, nullptr);
    }
    int Shares() const {
        int n = 0;
        for (const rf::AndroidCall& c : rec.android.Calls()) n += c.name == "ShareImage";
        return n;
    }
    SocialSharing* sharing = nullptr;
};

TEST_F(SocialSharingTest, AScreenshotShareSendsThePngOfItsFrameWithItsText) {
    ASSERT_TRUE(sharing->ShareScreenshot("my tower"));
    EXPECT_TRUE(sharing->Busy());
    // A second request while the first runs is refused: it would share the wrong image.
    EXPECT_FALSE(sharing->ShareScreenshot("second"));
    EXPECT_TRUE(t.log().Contains("already running"));
    std::vector<std::string> saved;
    // Added after the request was accepted and still in time, as the file is written in a later
    // frame.
    sharing->OnAndroidScreenshotSaved.Add([&](const std::string& p) { saved.push_back(p); });

    ASSERT_TRUE(StepUntil([&] { return Shares() > 0; }));
    EXPECT_EQ(saved, std::vector<std::string>{SharedFile()});
    ASSERT_EQ(rec.android.Calls().size(), 1u);
    EXPECT_EQ(rec.android.Calls()[0],
              (rf::AndroidCall{"ShareImage", {"file://" + SharedFile(), "my tower", "image/png"}}));
    rf::Result<rf::Image> png = rf::LoadImageFile(SharedFile());
    ASSERT_TRUE(png) << png.Error();
    EXPECT_EQ(png->width, kScreenWidth);
    EXPECT_EQ(png->height, kScreenHeight);
    // No temporary file is left beside it.
    int files = 0;
    for (const auto& e : std::filesystem::directory_iterator(t.DataDir()))
        files += e.path().filename().string().find("social_sharing") != std::string::npos;
    EXPECT_EQ(files, 1);

    // The completion follows the ShareImage call within 1.1 s. Only then is the component checked
    // to be free and a third request made.
    t.RunFor(1.1);
    EXPECT_EQ(RateShareHelper::ShareCompletedTimes(), 1);
    EXPECT_FALSE(sharing->Busy());
    ASSERT_TRUE(sharing->ShareScreenshot("third"));
    ASSERT_TRUE(StepUntil([&] { return Shares() == 2; }));
    EXPECT_EQ(rec.android.Calls()[1].args[1], "third");
}

TEST_F(SocialSharingTest, AGivenImageIsSharedInTheSameFrame) {
    rf::Image image;
    image.width = 5;
    image.height = 3;
    // Four bytes for each of the 5 x 3 pixels, 60 in all.
    image.pixels.assign(5 * 3 * 4, 90);
    RateShareHelper::ShareTexture(image, "badge");
    EXPECT_EQ(Shares(), 1);
    rf::Result<rf::Image> png = rf::LoadImageFile(SharedFile());
    ASSERT_TRUE(png) << png.Error();
    EXPECT_EQ(png->width, 5);
    EXPECT_EQ(RateShareHelper::ShowShareAlertTimes(), 1);
    EXPECT_FALSE(sharing->ShareTexture2D("empty", rf::Image{}));
}

TEST_F(SocialSharingTest, TheDesktopAnswersUnsupportedAndStillWritesTheFile) {
    // Takes the place of the recording bridge, so Shares() would stay 0 from here on; the wait
    // below watches Busy() instead.
    rf::PlatformSystem::Get().Use<rf::AndroidBridge>(std::make_unique<rf::DesktopAndroidBridge>());
    ASSERT_TRUE(sharing->ShareScreenshot("desk"));
    ASSERT_TRUE(StepUntil([&] { return !sharing->Busy(); }));
    EXPECT_TRUE(std::filesystem::exists(SharedFile()));
    int lines = 0;
    for (const std::string& line : t.log().Lines())
        lines += line.find("unsupported") != std::string::npos;
    EXPECT_EQ(lines, 1);
    EXPECT_EQ(t.log().CountLevel(rf::LogLevel::Error), 0);
    // A successful share completes within 1.1 s, so a count of 0 after 2 s means that no
    // completion is coming.
    t.RunFor(2);
    EXPECT_EQ(RateShareHelper::ShareCompletedTimes(), 0);
}

TEST_F(SocialSharingTest, AFailingAndroidSideEndsTheShareWithAnError) {
    rec.android.failWith = "no app accepts the intent";
    ASSERT_TRUE(sharing->ShareScreenshot("x"));
    ASSERT_TRUE(StepUntil([&] { return !sharing->Busy(); }));
    EXPECT_TRUE(t.log().Contains("no app accepts the intent"));
    t.RunFor(2);
    EXPECT_EQ(RateShareHelper::ShareCompletedTimes(), 0);
}

TEST_F(SocialSharingTest, TheCompletionNeedsTheServiceObject) {
    ASSERT_TRUE(sharing->ShareScreenshot("x"));
    ASSERT_TRUE(StepUntil([&] { return Shares() > 0; }));
    // Switched off between the ShareImage call and the delayed completion, which is then dropped
    // without an error.
    rf::GameObject::Find("RateShareHelper")->SetActive(false);
    t.RunFor(1.5);
    EXPECT_EQ(RateShareHelper::ShareCompletedTimes(), 0);
    EXPECT_EQ(t.log().CountLevel(rf::LogLevel::Error), 0);
}

TEST_F(SocialSharingTest, TextureHelperCapturesAndDecodes) {
    std::shared_ptr<rf::Image> captured;
    bool called = false;
    sharing->StartRoutine(TextureHelper::CaptureScreen([&](std::shared_ptr<rf::Image> image) {
        called = true;
        captured = std::move(image);
    }));
    EXPECT_FALSE(called);  // at the end of the frame
    t.Step();
    ASSERT_TRUE(called);
    ASSERT_NE(captured, nullptr);
    EXPECT_EQ(captured->width, kScreenWidth);
    // Byte 3 is the alpha of the first pixel: the capture is opaque.
    EXPECT_EQ(captured->pixels[3], 255);

    const std::vector<std::uint8_t> png =
        rf::EncodePng(captured->width, captured->height, 4, captured->pixels);
    // PNG loses nothing, so the pixels must come back byte for byte.
    auto decoded = TextureHelper::LoadTexture(png);
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(decoded->pixels, captured->pixels);
    const std::uint8_t junk[] = {1, 2, 3};
    EXPECT_EQ(TextureHelper::LoadTexture(junk), nullptr);
}

}  // namespace
}  // namespace ringfall::test
