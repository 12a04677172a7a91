/*
 * Keeps the rating prompt and the share counters behind static functions, with one persistent
 * object, made by Init, to receive share results. A prompt goes from TryShowRateAlert to a
 * three-button native alert; declining, or a store page that opened, stores a date that silences
 * later prompts for the profile. A share request is counted first, then handed to the
 * SocialSharing on the same object. Its result comes back as a named message and ends in
 * ShareCompleted, which counts successes and tells the listeners. Sharing needs Init to have run,
 * while the rating calls do not use the object.
 */
#include "game/share/RateShareHelper.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/core/DataFolder.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Saturate.h"
#include "engine/core/scene/FieldTraits.h"
#include "engine/platform/PlatformSystem.h"
#include "engine/render/ImageCodec.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/Prefs.h"
#include "game/audiofx/AnalyticsCenter.h"
#include "game/common/JsonHelper.h"
#include "game/common/ProfilePrefs.h"
#include "game/common/TermTranslator.h"
#include "game/share/NativeAlertHelper.h"
#include "game/share/SocialSharing.h"
#include "game/share/TextureHelper.h"

namespace ringfall {

RF_COMPONENT(RateShareHelper) {
    t.Method("OnAndroidShareCompletion", &RateShareHelper::OnAndroidShareCompletion);
    t.Method("OnIOSShareCompletion", &RateShareHelper::OnIOSShareCompletion);
    // Bound under the static function's name but to an instance wrapper that forwards to it, so a
    // component placed in a scene reaches the same process-wide state.
    t.Method("TryShowRateAlert", &RateShareHelper::RequestRateAlert);
    t.Method("ShareScreenshot", &RateShareHelper::RequestScreenshotShare);
}

void ShareCompletionResult::DescribeJson(JsonFields<ShareCompletionResult>& f) {
    f.Field("completed", &ShareCompletionResult::completed)
        .Field("activityType", &ShareCompletionResult::activityType);
}

namespace {

constexpr const char* kInitedText = "RateShareHelper Inited";
constexpr const char* kWasInitedText = "RateShareHelper Was Inited";
constexpr const char* kNullAnswerText = "$: the answer is null, not a record";

// The actions of the prompt's second and third buttons, made once per process.
const AlertAction& DeclineAction() {
    // Declining stores the same kind of date as rating, so Rated() turns true and TryShowRateAlert
    // stays quiet from then on. The Later action below stores nothing.
    static const AlertAction action = [] {
        RateShareHelper::SetLastRatedDate(rf::DateTime::Now());
    };
    return action;
}

const AlertAction& LaterAction() {
    static const AlertAction action = [] { rf::Log::Info(RateShareHelper::kRateLaterText); };
    return action;
}

}  // namespace

void RateShareHelper::Init(const std::string& appId) {
    // Instance() is null again once the object is gone, so a later Init can then build a new one
    // and take the new app id.
    if (Instance() != nullptr) {
        rf::Log::Info(kWasInitedText);
        return;
    }
    rf::GameObject& object = rf::GameObject::Create(kObjectName);
    RateShareHelper& helper = object.AddComponent<RateShareHelper>();
    object.AddComponent<SocialSharing>();
    instance_ = rf::Ref<RateShareHelper>(&helper);
    rf::DontDestroyOnLoad(object);
    iOSAppId = appId;
    rf::Log::Info(kInitedText);
}

void RateShareHelper::ForgetProcessState() {
    // Stored dates and counters are left alone, so a profile that has already rated still gets no
    // prompt from TryShowRateAlert after this mark is cleared.
    promptShown_ = false;
    onShareCompleted.Clear();
    iOSAppId.clear();
}

void RateShareHelper::RateApp() {
    OpenRatePage();
}

void RateShareHelper::OpenRatePage() {
    AnalyticsCenter::LogEvent(kOpenRatePageEvent);
    rf::PlatformSystem& platform = rf::PlatformSystem::Get();
    const std::string url = rf::Log::Format(kStoreLink, platform.Device().AppIdentifier());
    rf::NativeCall opened = platform.Urls().Open(url, {"market"});
    // Only a page that opened counts as rated; otherwise the player is asked again later.
    if (!opened) {
        rf::Log::Warning("RateShareHelper: the store page did not open ({0}); not marked rated",
                         opened.error);
        return;
    }
    SetLastRatedDate(rf::DateTime::Now());
}

void RateShareHelper::TryShowRateAlert(const std::string& message) {
    // The mark is set only when the alert really came up, so a failed attempt leaves the next call
    // free to try. Choosing Later keeps Rated() false, yet the mark still holds the prompt back
    // for the rest of the process.
    if (promptShown_ || Rated()) return;
    if (ShowRateAlert(message)) promptShown_ = true;
}

bool RateShareHelper::ShowRateAlert(const std::string& message) {
    return ShowRateDialog(message);
}

bool RateShareHelper::ShowRateDialog(const std::string& message) {
    const std::string title = TermTranslator::Translate(kTitleTerm, kTitleFallback);
    const std::string rate = TermTranslator::Translate(kRateTerm, kRateFallback);
    const std::string decline = TermTranslator::Translate(kDeclineTerm, kDeclineFallback);
    const std::string later = TermTranslator::Translate(kLaterTerm, kLaterFallback);
    // Labels and actions pair up by position: rate, decline, later against RateApp, DeclineAction,
    // LaterAction. Reordering one group without the other would bind a label to the wrong action.
    return NativeAlertHelper::ShowThreeButtonAlert(title, message, rate, decline, later, &RateApp,
                                                   DeclineAction(), LaterAction())
        .Ok();
}

bool RateShareHelper::Rated() {
    // Text that LastRatedDate cannot parse counts too, so a damaged entry suppresses the prompt
    // even though its date reads as tick 0.
    return !ProfilePrefs::GetString(kLastRatedDateKey).empty();
}

rf::DateTime RateShareHelper::LastRatedDate() {
    const std::string stored = ProfilePrefs::GetString(kLastRatedDateKey);
    if (stored.empty()) return {};
    if (std::optional<rf::DateTime> date = rf::DateTime::ParseTicks(stored)) return *date;
    rf::Log::Warning("RateShareHelper: the stored {0} does not read as a date; never rated",
                     kLastRatedDateKey);
    return {};
}

void RateShareHelper::SetLastRatedDate(const rf::DateTime& date) {
    // LastRatedDate reads this text back with ParseTicks, so the two must keep the same format.
    ProfilePrefs::SetString(kLastRatedDateKey, date.TicksText());
}

SocialSharing* RateShareHelper::Sharing() {
    RateShareHelper* helper = Instance();
    return helper != nullptr ? helper->GetComponent<SocialSharing>() : nullptr;
}

SocialSharing* RateShareHelper::CountShareRequest() {
    // The saturating add holds the counter at the largest int instead of overflowing. It runs
    // before the lookup below, so requests that SocialSharing refuses are counted as well: the
    // number tells of requests, not of shares started.
    SetShowShareAlertTimes(rf::AddSaturated(ShowShareAlertTimes(), 1));
    AnalyticsCenter::LogEvent(kShowShareAlertEvent);
    SocialSharing* sharing = Sharing();
    if (sharing == nullptr) rf::Log::Warning("RateShareHelper: nothing can be shared before Init");
    return sharing;
}

void RateShareHelper::ShareScreenshot(const std::string& shareText) {
    if (SocialSharing* sharing = CountShareRequest()) sharing->ShareScreenshot(shareText);
}

void RateShareHelper::ShareTexture(const rf::Image& image, const std::string& shareText) {
    if (SocialSharing* sharing = CountShareRequest()) sharing->ShareTexture2D(shareText, image);
}

int RateShareHelper::ShowShareAlertTimes() {
    return rf::Prefs::GetInt(kShowShareAlertTimesKey, 0);
}

void RateShareHelper::SetShowShareAlertTimes(int value) {
    rf::Prefs::SetInt(kShowShareAlertTimesKey, value);
}

int RateShareHelper::ShareCompletedTimes() {
    return rf::Prefs::GetInt(kShareCompletedTimesKey, 0);
}

void RateShareHelper::SetShareCompletedTimes(int value) {
    rf::Prefs::SetInt(kShareCompletedTimesKey, value);
}

void RateShareHelper::ShareCompleted(bool completed, const std::any& data) {
    // A result with completed false skips the counter and the event but still reaches the
    // listeners.
    if (completed) {
        SetShareCompletedTimes(rf::AddSaturated(ShareCompletedTimes(), 1));
        AnalyticsCenter::LogEvent(kShareCompletedEvent);
    }
    if (onShareCompleted.Count() > 0) onShareCompleted.Invoke(completed, data);
}

void RateShareHelper::OnAndroidShareCompletion(const rf::Json& dict) {
    // The engine hands only JSON objects to this operation; the entry is checked here.
    auto completed = dict.find("completed");
    // The type check means get<bool> below meets only a real boolean; a value such as 1 or "true"
    // is logged and dropped before anything is counted or raised.
    if (completed == dict.end() || !completed->is_boolean()) {
        rf::Log::Error("RateShareHelper: OnAndroidShareCompletion needs a boolean \"completed\"");
        return;
    }
    ShareCompleted(completed->get<bool>(), std::any(dict));
}

void RateShareHelper::OnIOSShareCompletion(const std::string& jsonObject) {
    std::optional<ShareCompletionResult> result;
    try {
        result = JsonHelper::Deserialize<ShareCompletionResult>(jsonObject);
        // An answer without a record is turned into the same exception as malformed text, so both
        // take the one error path and the dereference below has a value.
        if (!result) throw rf::JsonError(kNullAnswerText);
    } catch (const rf::JsonError& e) {
        rf::Log::Error("RateShareHelper: OnIOSShareCompletion: {0}", e.what());
        return;
    }
    ShareCompleted(result->completed, std::any(*result));
}

std::string RateShareHelper::GetDefaultShareImagePath() {
    return rf::DataFolder::Resolve(kDefaultShareImageName).ValueOr({}).path.string();
}

bool RateShareHelper::IsDefaultShareImageExists() {
    // With the error_code overload a failed query gives false instead of an exception; a directory
    // of that name gives false too.
    std::error_code ec;
    return std::filesystem::is_regular_file(GetDefaultShareImagePath(), ec);
}

std::shared_ptr<rf::Image> RateShareHelper::GetDefaultShareTexture() {
    if (!IsDefaultShareImageExists()) return nullptr;
    std::ifstream in(GetDefaultShareImagePath(), std::ios::binary);
    // The extra parentheses around the first iterator keep this line from being parsed as a
    // function declaration. The stream is opened in binary mode so that the image bytes arrive
    // untranslated.
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
    return TextureHelper::LoadTexture(bytes);
}

bool RateShareHelper::SetDefaultShareTexture(const rf::Image& image) {
    const std::string path = GetDefaultShareImagePath();
    // An invalid image gives an empty vector, which is also how a failed encoding shows, so the
    // single check below covers both and the existing file is not touched. Pixels are passed as
    // four channels per pixel.
    std::vector<std::uint8_t> png = image.Valid()
                                        ? rf::EncodePng(image.width, image.height, 4, image.pixels)
                                        : std::vector<std::uint8_t>{};
    if (png.empty()) {
        rf::Log::Error("RateShareHelper: the default share image is empty or does not encode");
        return false;
    }
    rf::FileWriteResult written = rf::WriteFileAtomic(
        path, std::string_view(reinterpret_cast<const char*>(png.data()), png.size()));
    if (!written) {
        rf::Log::Error("RateShareHelper: {0} could not be written: {1}", path, written.Error());
        return false;
    }
    return true;
}

}  // namespace ringfall
