/*
 * Checks which calls to the Android side are let through, in what form they arrive and how
 * failures come back. Arguments are validated before anything is passed on, so a refused call
 * leaves a warning and no entry in the recorded calls. The recording bridge answers queries from
 * sets the test fills and can be told to fail, while the desktop bridge answers Unsupported.
 * Queries return a value together with a status, which keeps a plain "no" apart from a question
 * that could not be asked.
 */
#include "engine/platform/AndroidBridge.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

namespace rf {
namespace {

TEST(AndroidBridge, PackageNamesFollowTheAndroidForm) {
    struct Case {
        const char* name;
        bool ok;
    };
    // A name needs at least two parts joined by dots, each part non-empty and starting with a
    // letter. Digits and underscores may follow, so "com.Example_2.x9" passes while "com.1app"
    // does not. Letters outside ASCII are refused.
    const Case cases[] = {
        {"com.example.app", true},   {"a.b", true},
        {"com.Example_2.x9", true},  {"android.permission.CAMERA", true},
        {"single", false},           {"", false},
        {"com..app", false},         {".com.app", false},
        {"com.app.", false},         {"com.1app", false},
        {"com.app;rm -rf /", false}, {"com.app id", false},
        {"com.app&x=1", false},      {"com.äpp", false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsPackageName(c.name), c.ok) << '"' << c.name << '"';
}

TEST(AndroidBridge, CallsReachTheSideWithTheirArgumentsUnchanged) {
    RecordingAndroidBridge android;
    // The double answers permission and package queries from these two sets, so they must be
    // filled before the calls below.
    android.granted = {"android.permission.CAMERA"};
    android.installed = {"com.other.game"};

    EXPECT_TRUE(android.ShareImage("Beat my score!\n#ringfall", "/data/social_sharing_tmp.png"));
    EXPECT_TRUE(android.ComposeEmail("support@example.org", "Hello"));
    NativeValue<bool> granted = android.IsPermissionGranted("android.permission.CAMERA");
    NativeValue<bool> notGranted = android.IsPermissionGranted("android.permission.RECORD_AUDIO");
    EXPECT_TRUE(android.RequestPermissions({"android.permission.CAMERA", "android.permission.X"}));
    NativeValue<bool> installed = android.IsAppInstalled("com.other.game");
    // Differs from the installed name only in one capital, which shows that the lookup respects
    // case.
    NativeValue<bool> otherCase = android.IsAppInstalled("com.Other.game");
    EXPECT_TRUE(android.OpenStorePage("com.example.app"));

    // Ok() is checked beside the value because a failed query is a different outcome from an
    // answered "not granted".
    EXPECT_TRUE(granted.Ok() && granted.value);
    EXPECT_TRUE(notGranted.Ok() && !notGranted.value);
    EXPECT_TRUE(installed.value);
    EXPECT_FALSE(otherCase.value);
    // Lists what crosses to the side, in call order. The plain path has become a file URI with an
    // image type, and the package name a market URI. The line break in the shared text survives,
    // and the queries are recorded whether they answered true or false.
    const std::vector<AndroidCall> expected = {
        {"ShareImage",
         {"file:///data/social_sharing_tmp.png", "Beat my score!\n#ringfall", "image/png"}},
        {"ComposeEmail", {"support@example.org", "Hello", "plain/text"}},
        {"isPermissionGranted", {"android.permission.CAMERA"}},
        {"isPermissionGranted", {"android.permission.RECORD_AUDIO"}},
        {"RequestPermissions", {"android.permission.CAMERA", "android.permission.X"}},
        {"IsAppInstalled", {"com.other.game"}},
        {"IsAppInstalled", {"com.Other.game"}},
        {"OpenStorePage", {"market://details?id=com.example.app"}},
    };
    EXPECT_EQ(android.Calls(), expected);
}

TEST(AndroidBridge, UnsafeOrMalformedArgumentsNeverReachTheSide) {
    RecordingAndroidBridge android;
    LogCapture log;
    EXPECT_FALSE(android.ShareImage("text", "relative/path.png"));
    EXPECT_FALSE(android.ShareImage("text", "/tmp/a\nb.png"));
    // One address is expected, so a comma-separated list is refused even though both of its parts
    // are well formed.
    EXPECT_FALSE(android.ComposeEmail("a@example.org, b@example.org", "Hi"));
    // A line break is refused in a subject because in mail it would end that header and begin
    // another, here a Bcc.
    EXPECT_FALSE(android.ComposeEmail("a@example.org", "Hi\r\nBcc: c@example.org"));
    EXPECT_FALSE(android.ComposeEmail("not-an-address", "Hi"));
    EXPECT_FALSE(android.IsPermissionGranted("CAMERA; ls").Ok());
    EXPECT_FALSE(android.RequestPermissions({}));
    // One malformed name refuses the whole request; the valid permission is not asked for on its
    // own.
    EXPECT_FALSE(android.RequestPermissions({"android.permission.CAMERA", "bad name"}));
    EXPECT_FALSE(android.OpenStorePage("com.app&referrer=x"));
    // An empty or malformed name cannot be an installed package: false, the side is not asked.
    NativeValue<bool> empty = android.IsAppInstalled("");
    EXPECT_TRUE(empty.Ok());
    EXPECT_FALSE(empty.value);
    EXPECT_TRUE(android.Calls().empty());
    // Nine calls above were refused, which matches the nine warnings; the empty package name got
    // an ordinary answer and adds none.
    EXPECT_EQ(log.CountLevel(LogLevel::Warning), 9);
}

TEST(AndroidBridge, DesktopAnswersUnsupportedWithALogLine) {
    DesktopAndroidBridge android;
    // Must exist before the calls, since the count below expects one info line for each of the
    // seven.
    LogCapture log;
    EXPECT_EQ(android.ShareImage("t", "/tmp/x.png").status, NativeStatus::Unsupported);
    EXPECT_EQ(android.ComposeEmail("a@example.org", "s").status, NativeStatus::Unsupported);
    EXPECT_EQ(android.IsPermissionGranted("android.permission.CAMERA").status,
              NativeStatus::Unsupported);
    EXPECT_EQ(android.RequestPermissions({"android.permission.CAMERA"}).status,
              NativeStatus::Unsupported);
    EXPECT_EQ(android.IsAppInstalled("com.other.game").status, NativeStatus::Unsupported);
    EXPECT_EQ(android.OpenStorePage("com.example.app").status, NativeStatus::Unsupported);
    EXPECT_EQ(android.OwnPackageName().status, NativeStatus::Unsupported);
    EXPECT_EQ(log.Lines(LogLevel::Info).size(), 7u);
    EXPECT_TRUE(log.Has("Android store page: unsupported on this platform"));
}

TEST(AndroidBridge, AFailingSideReportsTheFailure) {
    RecordingAndroidBridge android;
    // Makes the side answer with this error text, which the bridge must hand back unchanged in the
    // call's error.
    android.failWith = "ActivityNotFoundException";
    NativeCall call = android.ShareImage("t", "/tmp/x.png");
    EXPECT_EQ(call.status, NativeStatus::Failed);
    EXPECT_EQ(call.error, "ActivityNotFoundException");
    // Without the status, a failure here would look like a permission that was not granted.
    EXPECT_FALSE(android.IsPermissionGranted("android.permission.CAMERA").Ok());
}

}  // namespace
}  // namespace rf
