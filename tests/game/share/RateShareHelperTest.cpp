/*
 * Covers the rating prompt and the sharing service, with alerts, links, Android calls and reported
 * events all recorded by the fixture. The prompt leads from an alert button to the store page or
 * to a stored date, and any stored date text stops later prompts. Sharing counts the attempt,
 * hands it to the platform and hears of the outcome through a completion message, which updates a
 * counter, an event and the listeners. Much of this is static state, so ForgetProcessState plays
 * the part of a new launch, while the stored values stay.
 */
#include <any>
#include <fstream>
#include <limits>

#include "ShareTestSupport.h"
#include "engine/storage/Prefs.h"
#include "game/common/ProfilePrefs.h"
#include "game/share/NativeAlertHelper.h"
#include "game/share/SocialSharing.h"

namespace ringfall::test {
namespace {

using RateShareTest = ShareTest;

// A URL opener whose system has no app for any link.
class NoStoreApp : public rf::UrlLauncher {
protected:
    // Returns a failure instead of throwing, which is the result RateApp has to check before it
    // stores a date.
    rf::NativeCall Launch(const std::string&) override {
        return rf::NativeCall::Failed("no app handles the link");
    }
};

const rf::DateTime kNow = rf::DateTime::FromCivil(2026, 12, 30, 12, 0, 0);

// Gives an empty string while no date is stored, which the tests read as not rated.
std::string StoredDate() {
    return ProfilePrefs::GetString(RateShareHelper::kLastRatedDateKey);
}

TEST_F(RateShareTest, PromptOncePerProcessAndLaterStoresNothing) {
    RateShareHelper::TryShowRateAlert("Enjoying the tower?");
    ASSERT_EQ(rec.alerts.Shown().size(), 1u);
    const rf::AlertRequest& shown = rec.alerts.Shown()[0];
    EXPECT_EQ(shown.title, "Rate Us");
    EXPECT_EQ(shown.message, "Enjoying the tower?");
    EXPECT_EQ(shown.buttons, (std::vector<std::string>{"Rate", "Decline", "Later"}));
    RateShareHelper::TryShowRateAlert("again");
    EXPECT_EQ(rec.alerts.Shown().size(), 1u);

    // The index follows the button order above: 0 is Rate, 1 is Decline and 2 is Later.
    rec.alerts.Press(2);
    t.Step();
    EXPECT_TRUE(t.log().Has("Rate Later"));
    EXPECT_EQ(StoredDate(), "");
    EXPECT_FALSE(RateShareHelper::Rated());
    RateShareHelper::TryShowRateAlert("again");
    EXPECT_EQ(rec.alerts.Shown().size(), 1u);  // still once in this process

    RateShareHelper::ForgetProcessState();  // the next launch asks again
    RateShareHelper::TryShowRateAlert("next launch");
    EXPECT_EQ(rec.alerts.Shown().size(), 2u);
}

TEST_F(RateShareTest, DeclineIsKeptAndNeverAsksAgain) {
    // A fixed clock makes the stored tick text comparable with kNow exactly.
    rf::WallClock::SetLocal(kNow);
    RateShareHelper::TryShowRateAlert("m");
    rec.alerts.Press(1);
    t.Step();
    EXPECT_EQ(StoredDate(), kNow.TicksText());
    // The profile store puts "Default:" before the key, so the date belongs to a profile, unlike
    // the share counters, which use plain keys.
    EXPECT_EQ(rf::Prefs::GetString("Default:RateHelper_LastRatedDate", ""), kNow.TicksText());
    EXPECT_TRUE(RateShareHelper::Rated());
    EXPECT_EQ(RateShareHelper::LastRatedDate(), kNow);
    EXPECT_TRUE(rec.urls.Opened().empty());
    // With the process state forgotten, the stored date is all that can hold the prompt back.
    RateShareHelper::ForgetProcessState();
    RateShareHelper::TryShowRateAlert("m");
    EXPECT_EQ(rec.alerts.Shown().size(), 1u);
    // ShowRateAlert asks whatever is stored.
    EXPECT_TRUE(RateShareHelper::ShowRateAlert("m"));
    EXPECT_EQ(rec.alerts.Shown().size(), 2u);
}

TEST_F(RateShareTest, RateOpensTheStoreAndStoresTheDateOnlyWhenItOpened) {
    rf::WallClock::SetLocal(kNow);
    RateShareHelper::TryShowRateAlert("m");
    rec.alerts.Press(0);
    t.Step();
    EXPECT_EQ(rec.urls.Opened(),
              std::vector<std::string>{"market://details?id=" + rec.device.appIdentifier});
    ASSERT_EQ(events->events, std::vector<std::string>{"OpenRatePage"});
    // urlsOpenedAt holds how many links had been opened when the event arrived, so 0 proves the
    // order.
    EXPECT_EQ(events->urlsOpenedAt[0], 0u);  // reported before the page opened
    EXPECT_EQ(StoredDate(), kNow.TicksText());

    // Without the date from the first part, a date found below could only come from the failed
    // attempt.
    ProfilePrefs::DeleteKey(RateShareHelper::kLastRatedDateKey);
    // The event recorder looks at the opener's list when an event arrives, so this pointer must be
    // cleared before Use replaces the opener; otherwise the next OpenRatePage would read a list
    // that is gone.
    events->openedUrls = nullptr;  // the recording opener goes away
    rf::PlatformSystem::Get().Use<rf::UrlLauncher>(std::make_unique<NoStoreApp>());
    RateShareHelper::RateApp();
    // The event counts the attempt, so it is reported even though the page fails to open.
    EXPECT_EQ(events->Count("OpenRatePage"), 2);
    EXPECT_EQ(StoredDate(), "");
    EXPECT_FALSE(RateShareHelper::Rated());
    EXPECT_TRUE(t.log().Contains("not marked rated"));
}

TEST_F(RateShareTest, AnOpenAlertLeavesThePromptForLater) {
    // The prompt cannot show while another alert is open, and that failed try must not use up the
    // one prompt of this process.
    ASSERT_TRUE(NativeAlertHelper::ShowAlert("Other", "m", "OK", {}));
    RateShareHelper::TryShowRateAlert("m");
    EXPECT_EQ(rec.alerts.Shown().size(), 1u);
    rec.alerts.Press(0);
    t.Step();
    RateShareHelper::TryShowRateAlert("m");
    ASSERT_EQ(rec.alerts.Shown().size(), 2u);
    EXPECT_EQ(rec.alerts.Shown()[1].title, "Rate Us");
}

TEST_F(RateShareTest, AnyStoredTextCountsAsRated) {
    // Rated looks just at whether some text is stored, while LastRatedDate has to parse it, so the
    // two can disagree on bad data.
    ProfilePrefs::SetString(RateShareHelper::kLastRatedDateKey, "yesterday");
    EXPECT_TRUE(RateShareHelper::Rated());
    // The date itself does not read: tick 0, with a warning.
    EXPECT_EQ(RateShareHelper::LastRatedDate().ticks, 0);
    EXPECT_TRUE(t.log().Contains("does not read as a date"));
    RateShareHelper::TryShowRateAlert("m");
    EXPECT_TRUE(rec.alerts.Shown().empty());
}

TEST_F(RateShareTest, InitOnceKeepsTheFirstAppId) {
    RateShareHelper::Init("first");
    RateShareHelper::Init("second");
    EXPECT_EQ(RateShareHelper::iOSAppId, "first");
    // Keeps the helper's own lines, so that log output from elsewhere does not disturb the
    // comparison.
    std::vector<std::string> lines;
    for (const std::string& line : t.log().Lines())
        if (line.starts_with("RateShareHelper")) lines.push_back(line);
    EXPECT_EQ(lines,
              (std::vector<std::string>{"RateShareHelper Inited", "RateShareHelper Was Inited"}));
    rf::GameObject* object = rf::GameObject::Find("RateShareHelper");
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(RateShareHelper::Instance(), object->GetComponent<RateShareHelper>());
    EXPECT_NE(object->GetComponent<SocialSharing>(), nullptr);
    // A second Init that added its components again would make this count larger than 3.
    EXPECT_EQ(object->Components().size(), 3u);  // the transform and the two components
}

TEST_F(RateShareTest, AShareBeforeInitIsCountedAndReportedButNotShared) {
    RateShareHelper::ShareScreenshot("too early");
    EXPECT_EQ(RateShareHelper::ShowShareAlertTimes(), 1);
    EXPECT_EQ(events->events, std::vector<std::string>{"ShowShareAlert"});
    EXPECT_TRUE(t.log().Contains("before Init"));
    // A stored count at the limit stays there.
    RateShareHelper::SetShowShareAlertTimes(std::numeric_limits<int>::max());
    RateShareHelper::ShareTexture(rf::Image{}, "too early");
    EXPECT_EQ(RateShareHelper::ShowShareAlertTimes(), std::numeric_limits<int>::max());
    EXPECT_EQ(events->Count("ShowShareAlert"), 2);
    EXPECT_TRUE(rec.android.Calls().empty());
}

TEST_F(RateShareTest, APlacedComponentIsNoService) {
    t.LoadScene(R"({"objects":[{"name":"RateShareHelper",
        "components":[{"type":"RateShareHelper"},{"type":"SocialSharing"}]}]})");
    t.Step();
    EXPECT_EQ(RateShareHelper::Instance(), nullptr);
    EXPECT_FALSE(t.log().Has("RateShareHelper Inited"));
    // Fetched before Init, because afterwards two objects may bear this name and Find could return
    // either.
    RateShareHelper* placed =
        rf::GameObject::Find("RateShareHelper")->GetComponent<RateShareHelper>();
    RateShareHelper::Init("id");
    ASSERT_NE(RateShareHelper::Instance(), nullptr);
    EXPECT_NE(RateShareHelper::Instance(), placed);
}

TEST_F(RateShareTest, SharesAreCountedAndCompletedOneSecondLater) {
    RateShareHelper::Init("id");
    std::vector<std::pair<bool, rf::Json>> heard;
    RateShareHelper::onShareCompleted.Add([&](bool completed, const std::any& data) {
        // The by-value any_cast throws if the data is not an rf::Json, so this also checks the
        // type that Android completions carry.
        heard.emplace_back(completed, std::any_cast<rf::Json>(data));
    });
    RateShareHelper::ShareScreenshot("look");
    EXPECT_EQ(RateShareHelper::ShowShareAlertTimes(), 1);
    EXPECT_EQ(rf::Prefs::GetInt("ShareHelper_ShowShareAlertTimes", 0), 1);  // a plain key
    EXPECT_EQ(events->events, std::vector<std::string>{"ShowShareAlert"});
    // The screenshot needs some steps before the share reaches Android, so the one-second wait is
    // measured from that call and not from ShareScreenshot.
    ASSERT_TRUE(StepUntil([&] { return !rec.android.Calls().empty(); }));
    // 0.9 seconds is just short of the delay and 1.1 in total is just past it, which brackets the
    // completion at one second.
    t.RunFor(0.9);
    EXPECT_EQ(RateShareHelper::ShareCompletedTimes(), 0);
    t.RunFor(0.2);
    EXPECT_EQ(RateShareHelper::ShareCompletedTimes(), 1);
    EXPECT_EQ(rf::Prefs::GetInt("ShareHelper_ShareCompletedTimes", 0), 1);
    EXPECT_EQ(events->Count("ShareCompleted"), 1);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_TRUE(heard[0].first);
    EXPECT_EQ(heard[0].second, (rf::Json{{"completed", true}, {"activityType", "android"}}));
}

TEST_F(RateShareTest, CompletionReceivers) {
    RateShareHelper::Init("id");
    rf::GameObject& helper = *rf::GameObject::Find("RateShareHelper");
    std::vector<bool> heard;
    std::vector<std::string> iosActivities;
    RateShareHelper::onShareCompleted.Add([&](bool completed, const std::any& data) {
        heard.push_back(completed);
        // The pointer form of any_cast gives null for another type, so Android's JSON data is
        // passed over here and the iOS result is picked out.
        if (auto* r = std::any_cast<ShareCompletionResult>(&data))
            iosActivities.push_back(r->activityType);
    });
    // Android sends a map and iOS sends JSON text. A well-formed "not completed" still reaches the
    // listeners but is not counted; an argument of the wrong shape logs an error and reaches
    // nobody. The iOS form treats missing members as not completed, whereas Android without
    // "completed" is an error.
    struct Case {
        const char* what;
        const char* operation;
        rf::Value argument;
        int counted;   // completed shares added
        int listened;  // listener calls added
        bool error;    // an error logged
    } cases[] = {
        {"android, completed", "OnAndroidShareCompletion",
         rf::JsonObject{{{"completed", true}, {"activityType", "android"}}}, 1, 1, false},
        {"android, not completed", "OnAndroidShareCompletion",
         rf::JsonObject{{{"completed", false}}}, 0, 1, false},
        {"android, completed as text", "OnAndroidShareCompletion",
         rf::JsonObject{{{"completed", "yes"}}}, 0, 0, true},
        {"android, no completed", "OnAndroidShareCompletion",
         rf::JsonObject{{{"activityType", "android"}}}, 0, 0, true},
        {"android, a text instead of a map", "OnAndroidShareCompletion",
         rf::Value(std::string(R"({"completed":true})")), 0, 0, true},
        {"ios, not completed", "OnIOSShareCompletion",
         rf::Value(std::string(R"({"completed":false})")), 0, 1, false},
        {"ios, completed", "OnIOSShareCompletion",
         rf::Value(std::string(R"({"completed":true,"activityType":"mail"})")), 1, 1, false},
        {"ios, members missing", "OnIOSShareCompletion", rf::Value(std::string("{}")), 0, 1, false},
        {"ios, not JSON", "OnIOSShareCompletion", rf::Value(std::string("{oops")), 0, 0, true},
        {"ios, the JSON null", "OnIOSShareCompletion", rf::Value(std::string("null")), 0, 0, true},
        {"ios, completed as a number", "OnIOSShareCompletion",
         rf::Value(std::string(R"({"completed":1})")), 0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The totals run on from case to case, so each case is judged by the difference it makes.
        const int counted = RateShareHelper::ShareCompletedTimes();
        const std::size_t listened = heard.size();
        // Without this, an error logged by an earlier case would count for the present one.
        t.log().Clear();
        helper.SendMessage(c.operation, c.argument);
        EXPECT_EQ(RateShareHelper::ShareCompletedTimes() - counted, c.counted);
        EXPECT_EQ(int(heard.size() - listened), c.listened);
        EXPECT_EQ(t.log().CountLevel(rf::LogLevel::Error) > 0, c.error);
    }
    // Three iOS cases reach the listener: not completed, completed by mail, and the empty object.
    // The first and last name no activity, so theirs is empty.
    EXPECT_EQ(iosActivities, (std::vector<std::string>{"", "mail", ""}));
    // Of all the cases, one Android and one iOS completion report the event.
    EXPECT_EQ(events->Count("ShareCompleted"), 2);
}

TEST_F(RateShareTest, DefaultShareImageRoundTrip) {
    EXPECT_FALSE(RateShareHelper::IsDefaultShareImageExists());
    EXPECT_EQ(RateShareHelper::GetDefaultShareTexture(), nullptr);
    rf::Image image;
    image.width = 3;
    image.height = 2;
    // Four bytes for each of the 3 by 2 pixels make 24 bytes, the size that must come back
    // unchanged.
    image.pixels.assign(3 * 2 * 4, 200);
    ASSERT_TRUE(RateShareHelper::SetDefaultShareTexture(image));
    EXPECT_TRUE(RateShareHelper::IsDefaultShareImageExists());
    auto loaded = RateShareHelper::GetDefaultShareTexture();
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->width, 3);
    EXPECT_EQ(loaded->pixels, image.pixels);

    // Overwrites the stored image in place; the temporary stream closes at the end of the
    // statement, so the bad content is in the file before it is loaded. Loading then has to give
    // null and a log entry, not an exception.
    std::ofstream(std::filesystem::path(t.DataDir()) / "ShareHelperDefaultImage.png")
        << "not an image";
    EXPECT_EQ(RateShareHelper::GetDefaultShareTexture(), nullptr);
    EXPECT_TRUE(t.log().Contains("does not decode"));
}

}  // namespace
}  // namespace ringfall::test
