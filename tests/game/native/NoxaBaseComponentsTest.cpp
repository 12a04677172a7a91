/*
 * Checks the components that sit on top of the NoxaBaseSDK facade: automatic quick login, the
 * badge and the home entry button. The FakeSdk fixture puts a settable platform behind the shared
 * facade, so the components call it as usual while a test changes the answers between frames.
 * Results are read from the login counter or from which UI parts are enabled. Tests without the
 * fixture run on the null platform.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/native/sdk/NoxaBaseBadge.h"
#include "game/native/sdk/NoxaBaseSDK.h"
#include "game/native/sdk/NoxaBaseSDKAutoQuickLogin.h"
#include "support/TestEngine.h"

namespace ringfall {

/// The tests' way to put a fake platform behind the facade, and back.
struct NoxaBaseSDKTestSeam {
    // Keeps a bare pointer and takes no ownership, so the platform has to live until Restore is
    // called.
    static void Use(INoxaBaseSDKPlatform& platform) {
        NoxaBaseSDK::Instance().platform_ = &platform;
    }
    // The facade is one instance shared by all tests; without this, later ones would call into a
    // destroyed fake.
    static void Restore() {
        NoxaBaseSDK::Instance().platform_ = &NoxaBaseSDKNullPlatform::Instance();
    }
};

}  // namespace ringfall

using namespace ringfall;

namespace {

// A platform that is signed in or not, counting quick logins.
class FakeSdkPlatform : public NoxaBaseSDKNullPlatform {
public:
    // The defaults, inited and logged out, are the one state in which a quick login goes through.
    bool inited = true;
    bool logined = false;
    int badge = 0;
    int quickLogins = 0;
    bool IsSDKInited() override { return inited; }
    bool IsLogined() override { return logined; }
    void QuickLogin() override { ++quickLogins; }
    int GetBadgeNumber() override { return badge; }
};

class FakeSdk : public ::testing::Test {
protected:
    FakeSdk() { NoxaBaseSDKTestSeam::Use(fake); }
    // A destructor body runs before the members are destroyed, so the facade lets go of fake while
    // it still exists, and the engine is torn down with the null platform in place.
    ~FakeSdk() override { NoxaBaseSDKTestSeam::Restore(); }
    rf::test::TestEngine t;
    FakeSdkPlatform fake;
};

}  // namespace

TEST(NoxaBaseQuickLoginTest, RetiredSdkNeverLogsIn) {
    rf::test::TestEngine t;
    auto& login = rf::GameObject::Create("Delegate").AddComponent<NoxaBaseSDKAutoQuickLogin>();
    NoxaBaseSDKAutoQuickLogin::TryQuickLoginNoxaBaseSDK();
    login.OnApplicationFocus(true);
    EXPECT_FALSE(NoxaBaseSDK::Instance().IsLogined());
    EXPECT_TRUE(t.log().Lines().empty());
}

TEST_F(FakeSdk, QuickLoginOnlyWhenInitedAndLoggedOut) {
    auto& login = rf::GameObject::Create("Delegate").AddComponent<NoxaBaseSDKAutoQuickLogin>();
    NoxaBaseSDKAutoQuickLogin::TryQuickLoginNoxaBaseSDK();
    login.OnApplicationFocus(true);
    login.OnApplicationFocus(true);
    login.OnApplicationFocus(false);
    // One static attempt and two focus gains make three; the focus loss adds none.
    EXPECT_EQ(fake.quickLogins, 3);
    login.quickLoginEnabled = false;
    login.OnApplicationFocus(true);
    NoxaBaseSDKAutoQuickLogin::TryQuickLoginNoxaBaseSDK();  // the static attempt still runs
    EXPECT_EQ(fake.quickLogins, 4);
    login.quickLoginEnabled = true;
    fake.logined = true;
    login.OnApplicationFocus(true);
    fake.logined = false;
    fake.inited = false;
    login.OnApplicationFocus(true);
    // The component is enabled again here, so it is the signed-in state and then the missing init
    // that hold the count at four.
    EXPECT_EQ(fake.quickLogins, 4);
}

TEST_F(FakeSdk, BadgeStates) {
    t.LoadScene(R"({"objects":[{"name":"Badge","components":[{"type":"RectTransform"},
        {"type":"NoxaBaseBadge","badgeText":"text","badgeBackground":"bg","badgeDot":"dot"}],
        "children":[
          {"name":"Bg","id":"bg","components":[{"type":"RectTransform"},{"type":"UiImage"}]},
          {"name":"Text","id":"text","components":[{"type":"RectTransform"},{"type":"UiText"}]},
          {"name":"Dot","id":"dot","components":[{"type":"RectTransform"},{"type":"UiImage"}]}]},
        {"name":"Bare","components":[{"type":"NoxaBaseBadge"}]}]})");
    auto* badge = rf::GameObject::Find("Badge")->GetComponent<NoxaBaseBadge>();
    // Joins the enabled parts into one text: a count of 130 reads "bg text:130 ", with its closing
    // blank.
    auto shown = [&] {
        return std::string(badge->badgeBackground->Enabled() ? "bg " : "") +
               (badge->badgeText->Enabled() ? "text:" + badge->badgeText->GetText() + " " : "") +
               (badge->badgeDot->Enabled() ? "dot" : "");
    };
    struct Case {
        int count;
        std::string shown;
    };
    // Zero shows only the dot, a positive count the background and number, a negative one nothing.
    // The second zero checks the way back from a number.
    const Case cases[] = {{0, "dot"}, {1, "bg text:1 "}, {130, "bg text:130 "},
                          {-1, ""},   {5, "bg text:5 "}, {0, "dot"}};
    for (const Case& c : cases) {
        fake.badge = c.count;
        t.Step();  // the bare badge, with no fields set, is stepped too
        EXPECT_EQ(shown(), c.shown) << c.count;
    }
    EXPECT_EQ(badge->badgeText->GetText(), "5");  // kept while hidden
}

TEST(NoxaBaseHomeEntryButtonTest, RemovesItselfWithItsChildren) {
    rf::test::TestEngine t;
    t.LoadScene(R"({"objects":[{"name":"Entry","components":[{"type":"NoxaBaseHomeEntryButton"},
        {"type":"ReverseScaler","duration":1}],"children":[{"name":"EntryIcon"}]}]})");
    // The ReverseScaler on the same object does not delay the removal past this frame.
    t.Step();
    EXPECT_EQ(rf::GameObject::Find("Entry"), nullptr);
    EXPECT_EQ(rf::GameObject::Find("EntryIcon"), nullptr);
}
