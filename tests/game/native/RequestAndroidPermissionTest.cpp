/*
 * Runs the permission component against a recording Android bridge and compares the exact calls it
 * makes. The component acts in its first frame and shares one static flag across all instances, so
 * the tests reset that flag wherever they need a new first instance. The static request operations
 * are called directly as well, since they work without the flag.
 */
#include <gtest/gtest.h>

#include "engine/platform/PlatformSystem.h"
#include "game/native/util/RequestAndroidPermission.h"
#include "support/TestEngine.h"

using namespace ringfall;

namespace {

constexpr const char* kCamera = "android.permission.CAMERA";
constexpr const char* kStorage = "android.permission.WRITE_EXTERNAL_STORAGE";

// The flag is static and outlives each test's engine, so it is cleared on both sides; a value left
// true would silence the next test's component.
class RequestAndroidPermissionTest : public ::testing::Test {
protected:
    void SetUp() override { RequestAndroidPermission::requested = false; }
    void TearDown() override { RequestAndroidPermission::requested = false; }

    // Places a component with a list and runs its first frame.
    void Place(std::vector<std::string> permissions) {
        // The list is filled in after AddComponent but before the step, because the component
        // reads it in its first frame.
        auto& c = rf::GameObject::Create("Permissions").AddComponent<RequestAndroidPermission>();
        c.permissions = std::move(permissions);
        t.Step();
    }

    rf::test::TestEngine t;
    // Declared after t, so the engine exists before its platform bridges are swapped for
    // recorders.
    rf::RecordingAndroidBridge& android = rf::PlatformSystem::Get().UseRecorders().android;
};

using Calls = std::vector<rf::AndroidCall>;

// Only the first name in the list is queried. If it is missing, the whole list is requested; if it
// is granted, nothing is requested, even though kStorage is still missing in the third case.
TEST_F(RequestAndroidPermissionTest, FirstFrameAsksForWhatIsMissing) {
    struct Case {
        const char* what;
        std::vector<std::string> list;
        std::vector<std::string> granted;
        Calls calls;
        bool requested;
    } cases[] = {
        {"empty list", {}, {}, {}, true},
        {"missing first",
         {kCamera, kStorage},
         {},
         {{"isPermissionGranted", {kCamera}}, {"RequestPermissions", {kCamera, kStorage}}},
         true},
        {"granted first",
         {kCamera, kStorage},
         {kCamera},
         {{"isPermissionGranted", {kCamera}}},
         true},
        {"not a permission name", {"camera; rm -rf"}, {}, {}, true},
        {"bad later name", {kCamera, "bad name"}, {}, {{"isPermissionGranted", {kCamera}}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RequestAndroidPermission::requested = false;
        android.granted = c.granted;
        // The recorder keeps calls from earlier cases, so each case compares only the tail added
        // since this count.
        const std::size_t before = android.Calls().size();
        Place(c.list);
        EXPECT_EQ(Calls(android.Calls().begin() + long(before), android.Calls().end()), c.calls);
        EXPECT_EQ(RequestAndroidPermission::requested, c.requested);
    }
}

TEST_F(RequestAndroidPermissionTest, OnlyTheFirstInstanceOfTheProcessActs) {
    Place({kCamera});
    Place({kStorage});
    EXPECT_EQ(android.Calls(),
              (Calls{{"isPermissionGranted", {kCamera}}, {"RequestPermissions", {kCamera}}}));
    // An instance with nothing to ask for, or whose permission is granted, uses up the chance too.
    for (std::vector<std::string> first : {std::vector<std::string>{}, {kCamera}}) {
        RequestAndroidPermission::requested = false;
        android.granted = {kCamera};
        const std::size_t before = android.Calls().size();
        Place(first);
        android.granted = {};
        Place({kStorage});
        // The empty list makes no call at all. The granted camera costs one isPermissionGranted
        // query, and the storage instance after it adds none.
        EXPECT_EQ(android.Calls().size() - before, first.empty() ? 0u : 1u);
    }
    // The static operations do not look at the flag.
    RequestAndroidPermission::RequestPermission(kStorage);
    EXPECT_EQ(android.Calls().back(), (rf::AndroidCall{"RequestPermissions", {kStorage}}));
}

TEST_F(RequestAndroidPermissionTest, FailuresAreLoggedAndTheFlagStaysSet) {
    android.failWith = "no bridge class";
    Place({kCamera});
    EXPECT_TRUE(RequestAndroidPermission::requested);
    EXPECT_TRUE(t.log().Contains("no bridge class"));

    rf::PlatformSystem::Get().Use<rf::AndroidBridge>(std::make_unique<rf::DesktopAndroidBridge>());
    t.log().Clear();
    RequestAndroidPermission::RequestPermissions({kCamera});
    // The flag is still set from the first half, yet the static call goes through and logs one
    // error on the desktop bridge.
    EXPECT_EQ(t.log().CountLevel(rf::LogLevel::Error), 1);
}

}  // namespace
