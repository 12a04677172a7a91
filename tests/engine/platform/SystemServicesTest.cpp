/*
 * Checks three small system services: the test of a URL before it is opened, the clipboard, and
 * the screen sleep mode. A URL passes only if its scheme is in the caller's list, and a launcher
 * applies this before it opens anything. The desktop clipboard and sleep mode are tried with and
 * without SDL video: with it they act on SDL's own state, and without it they still remember what
 * was set.
 */
#include "engine/core/Log.h"
#include "engine/platform/Clipboard.h"
#include "engine/platform/ScreenSleep.h"
#include "engine/platform/Url.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace rf {
namespace {

TEST(Url, OnlyTheAllowedSchemesPass) {
    struct Case {
        const char* url;
        UrlSchemes allowed;
        bool ok;
    };
    // Letter case is ignored in the URL's scheme and in the list. An empty list lets nothing
    // through, a scheme may not begin with a digit, and spaces, line feeds and the 0x7f character
    // are refused even after an allowed scheme.
    const Case cases[] = {
        {"https://example.org/a?b=c", {"https"}, true},
        {"HTTPS://example.org", {"https"}, true},
        {"market://details?id=com.example.app", {"market", "https"}, true},
        {"market://details?id=com.example.app", {"https"}, false},
        {"http://example.org", {"HTTP"}, true},
        {"javascript:alert(1)", {"https", "http"}, false},
        {"file:///etc/passwd", {"https"}, false},
        {"https://example.org", {}, false},
        {"example.org/no-scheme", {"https"}, false},
        {"://nothing", {"https"}, false},
        {"1http://x", {"http"}, false},
        {"https://a b", {"https"}, false},
        {"https://a\nb", {"https"}, false},
        {"https://a\x7f", {"https"}, false},
        {"", {"https"}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CheckUrl(c.url, c.allowed).Ok(), c.ok) << '"' << c.url << '"';
    EXPECT_FALSE(CheckUrl("https://" + std::string(kMaxUrlLength, 'a'), {"https"}).Ok());
    EXPECT_EQ(UrlScheme("Market://x"), "market");
}

TEST(Url, LauncherRefusesWithoutLaunchingOrLoggingTheUrl) {
    RecordingUrlLauncher launcher;
    LogCapture log;
    EXPECT_FALSE(launcher.Open("intent://secret-code-123", {"https"}));
    EXPECT_TRUE(launcher.Opened().empty());
    EXPECT_FALSE(log.Contains("secret-code-123"));
    EXPECT_TRUE(log.Contains("not allowed"));
    EXPECT_TRUE(launcher.Open("https://example.org", {"https"}));
    EXPECT_EQ(launcher.Opened(), std::vector<std::string>{"https://example.org"});
}

TEST(Clipboard, DesktopWithoutVideoKeepsTextInProcess) {
    DesktopClipboard clipboard;
    EXPECT_EQ(clipboard.GetText(), "");
    EXPECT_TRUE(clipboard.SetText("Zoë 50%"));
    EXPECT_EQ(clipboard.GetText(), "Zoë 50%");
}

TEST(SystemServices, DesktopClipboardAndScreenSleepGoThroughSdlWhenVideoIsUp) {
    // The offscreen driver needs no display; the hint has effect only if it is set before video
    // starts.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    DesktopClipboard clipboard;
    EXPECT_TRUE(clipboard.SetText("Zoë 50%"));
    // Reading through SDL directly shows that the text really went there. The caller owns the
    // returned copy and must free it with SDL_free.
    char* raw = SDL_GetClipboardText();
    EXPECT_STREQ(raw, "Zoë 50%");
    SDL_free(raw);
    SDL_SetClipboardText("from elsewhere");
    // A text set by someone else wins over the one this object set last, so GetText has to ask SDL
    // each time.
    EXPECT_EQ(clipboard.GetText(), "from elsewhere");

    DesktopScreenSleep sleep;
    sleep.Set(ScreenSleep::Never);
    EXPECT_EQ(SDL_IsScreenSaverEnabled(), SDL_FALSE);
    sleep.Set(ScreenSleep::SystemSetting);
    EXPECT_EQ(SDL_IsScreenSaverEnabled(), SDL_TRUE);
    // Video is shut down again so that tests running later in this process can count on being
    // without it.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

TEST(ScreenSleep, ModeIsKeptWithOrWithoutAScreen) {
    DesktopScreenSleep sleep;
    EXPECT_EQ(sleep.Get(), ScreenSleep::SystemSetting);
    sleep.Set(ScreenSleep::Never);
    EXPECT_EQ(sleep.Get(), ScreenSleep::Never);
    RecordingScreenSleep recording;
    recording.Set(ScreenSleep::Never);
    recording.Set(ScreenSleep::SystemSetting);
    EXPECT_EQ(recording.Sets(),
              (std::vector<ScreenSleep>{ScreenSleep::Never, ScreenSleep::SystemSetting}));
}

}  // namespace
}  // namespace rf
