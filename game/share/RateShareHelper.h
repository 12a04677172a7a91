#pragma once
// The rate-us prompt and the share service on one persistent object.

#include <any>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Core.h"
#include "engine/core/DateTime.h"
#include "engine/core/Event.h"
#include "engine/core/Image.h"
#include "engine/core/Json.h"

namespace ringfall {

class SocialSharing;
template <class R>
class JsonFields;

/// Listener of share completions: the completed flag and the received data (the rf::Json map of
/// the Android form, the ShareCompletionResult of the iOS form).
using ShareCompletedHandler = std::function<void(bool completed, const std::any& data)>;

/// The iOS form of a share result.
struct ShareCompletionResult {
    bool completed = false;    ///< false when absent
    std::string activityType;  ///< empty when absent
    /// Its JSON members.
    static void DescribeJson(JsonFields<ShareCompletionResult>& f);
};

/// Asks for a rating in a three-button alert, opens the store page, remembers a rate or a decline
/// per profile, counts shares and hands them to the SocialSharing beside it, and receives the
/// share results by name ("OnAndroidShareCompletion" with a JSON object, "OnIOSShareCompletion"
/// with a JSON text). Only the object Init makes is the service; a component placed in a scene
/// is a target for button bindings of the named operations below.
class RateShareHelper : public rf::Component {
public:
    /// The persistent object's name; the completion messages address it.
    static constexpr const char* kObjectName = "RateShareHelper";
    /// Profile-scoped key of the last rate or decline (decimal ticks).
    static constexpr const char* kLastRatedDateKey = "RateHelper_LastRatedDate";
    /// Plain key counting share requests.
    static constexpr const char* kShowShareAlertTimesKey = "ShareHelper_ShowShareAlertTimes";
    /// Plain key counting completed shares.
    static constexpr const char* kShareCompletedTimesKey = "ShareHelper_ShareCompletedTimes";
    /// The store page of the running app; {0} is its application identifier.
    static constexpr const char* kStoreLink = "market://details?id={0}";
    /// The default share image in the data folder.
    static constexpr const char* kDefaultShareImageName = "ShareHelperDefaultImage.png";
    /// Localisation terms of the prompt and their fallbacks.
    static constexpr const char* kTitleTerm = "RateShareHelperRateTitle";
    static constexpr const char* kTitleFallback = "Rate Us";
    static constexpr const char* kRateTerm = "RateShareHelperActionRate";
    static constexpr const char* kRateFallback = "Rate";
    static constexpr const char* kDeclineTerm = "RateShareHelperActionDecline";
    static constexpr const char* kDeclineFallback = "Decline";
    static constexpr const char* kLaterTerm = "RateShareHelperActionLater";
    static constexpr const char* kLaterFallback = "Later";
    /// Log line of the "Later" button.
    static constexpr const char* kRateLaterText = "Rate Later";
    /// Analytics events.
    static constexpr const char* kOpenRatePageEvent = "OpenRatePage";
    static constexpr const char* kShowShareAlertEvent = "ShowShareAlert";
    static constexpr const char* kShareCompletedEvent = "ShareCompleted";

    /// Store id of the iOS app, as the first Init got it; nothing reads it in this build.
    static inline std::string iOSAppId;
    /// Raised for every share result received.
    static inline rf::Event<bool, const std::any&> onShareCompleted;

    /// Makes the persistent object with this service and its SocialSharing once; a later call
    /// only logs "RateShareHelper Was Inited" and keeps the first app id.
    static void Init(const std::string& appId);
    /// The service, or nullptr before Init (or once its object is gone).
    static RateShareHelper* Instance() { return instance_.Get(); }

    /// The same as OpenRatePage.
    static void RateApp();
    /// Reports "OpenRatePage", opens the store page and, when it opened, remembers the date.
    static void OpenRatePage();
    /// Shows the prompt at most once per process, and never once rated or declined.
    static void TryShowRateAlert(const std::string& message);
    /// Shows the prompt now; false when no alert could be shown (another is open).
    static bool ShowRateAlert(const std::string& message);
    /// True when any text is stored for the profile's last rate or decline (it is not read).
    static bool Rated();
    /// The stored date of the last rate or decline; tick 0 when none (or unreadable, with a
    /// warning).
    static rf::DateTime LastRatedDate();
    /// Stores the date of a rate or decline.
    static void SetLastRatedDate(const rf::DateTime& date);

    /// Counts a share request, reports "ShowShareAlert" and shares a screenshot with the text.
    /// Before Init the request is counted and reported, then ends with a warning: no share.
    static void ShareScreenshot(const std::string& shareText);
    /// The same for a given image.
    static void ShareTexture(const rf::Image& image, const std::string& shareText);
    /// The number of share requests.
    static int ShowShareAlertTimes();
    static void SetShowShareAlertTimes(int value);
    /// The number of completed shares.
    static int ShareCompletedTimes();
    static void SetShareCompletedTimes(int value);

    /// The default share image, or nullptr when the file is missing or does not decode.
    static std::shared_ptr<rf::Image> GetDefaultShareTexture();
    /// Writes the default share image; false with an error logged when it cannot.
    static bool SetDefaultShareTexture(const rf::Image& image);
    /// True when the default share image file exists.
    static bool IsDefaultShareImageExists();

    /// Receiver of the Android share result: a map with a boolean "completed".
    void OnAndroidShareCompletion(const rf::Json& dict);
    /// Receiver of the iOS share result: a JSON text with "completed" and "activityType".
    void OnIOSShareCompletion(const std::string& jsonObject);

    /// The named operation "TryShowRateAlert" (scene bindings and messages reach the service).
    void RequestRateAlert(const std::string& message) { TryShowRateAlert(message); }
    /// The named operation "ShareScreenshot".
    void RequestScreenshotShare(const std::string& shareText) { ShareScreenshot(shareText); }

    /// Forgets what this process did (the prompt mark, the listeners, the app id), as a new
    /// process would start; for tests.
    static void ForgetProcessState();

private:
    static std::string GetDefaultShareImagePath();
    static bool ShowRateDialog(const std::string& message);
    static SocialSharing* Sharing();
    static SocialSharing* CountShareRequest();
    void ShareCompleted(bool completed, const std::any& data);

    static inline rf::Ref<RateShareHelper> instance_;
    static inline bool promptShown_ = false;
};

}  // namespace ringfall
