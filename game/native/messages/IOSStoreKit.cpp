/*
 * Passes product page, review and URL requests to the platform's iOS bridge and turns the JSON
 * messages that come back into listener events or a completion call. Requests and answers meet in
 * one StoreKitState held by RunState: OpenUrlScheme leaves its completion there and the receiver's
 * open-URL message finds it later. Web store pages take another path: an id is checked, appended
 * to a configurable origin and opened as an https link. Without a native side the bridge calls are
 * still made, and an info line is logged.
 */
#include "game/native/messages/IOSStoreKit.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <utility>

#include "engine/core/Ascii.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/scene/FieldTraits.h"
#include "engine/platform/PlatformSystem.h"
#include "engine/platform/Url.h"
#include "game/common/JsonHelper.h"
#include "game/common/RunState.h"

namespace ringfall {

namespace {
// Store links are made by appending a path to the origin: only https://host[:port] will do.
std::string CheckWebOrigin(const std::string& value) {
    constexpr std::string_view kPrefix = "https://";
    const bool https = rf::UrlScheme(value) == "https" && value.size() > kPrefix.size() &&
                       value.compare(5, 3, "://") == 0 && value[kPrefix.size()] != '/';
    // A '?' or '#' in the origin would pull the appended store path into the query or fragment.
    if (!https || !rf::CheckUrl(value, {"https"}) || value.find_first_of("?#") != std::string::npos)
        return "not an https origin (https://host)";
    // An empty string means the value is accepted; other text is the reason for refusal.
    return {};
}
}  // namespace

// The initializer is run for its side effect, registering the setting with its check; the bool
// itself is not read here.
[[maybe_unused]] static const bool webOriginSettingDeclared =
    rf::RegisterSettingKey(IOSStoreKit::kWebOriginSetting, &CheckWebOrigin);

RF_COMPONENT(IOSStoreKitUMessageReceiver) {}

RF_COMPONENT(OpenAppStoreHandler) {
    t.Field("itunesItemId", &OpenAppStoreHandler::itunesItemId);
    t.Field("isAppId", &OpenAppStoreHandler::isAppId);
    t.Method("ShowProductPage", &OpenAppStoreHandler::ShowProductPage);
}

namespace {

constexpr const char* kNullMessageText = "$: the message is null, not a record";

struct StoreKitState {
    IOSStoreKit::AppProductViewEventList onAppProductView;
    std::function<void(bool)> openUrlCompletion;
};

StoreKitState& State() {
    return RunState::Of<StoreKitState>();
}

// The URL's own scheme is the one allowed: opening another app's scheme is the job.
rf::UrlSchemes OwnScheme(const std::string& url) {
    std::string scheme = rf::UrlScheme(url);
    // No scheme gives an empty set, so nothing is allowed on the URL's behalf.
    if (scheme.empty()) return {};
    return {scheme};
}

// Adds only the JSON field mapping to the message type, no data of its own, so slicing it back to
// AppProductUMessage loses nothing.
struct ProductMessageRecord : AppProductUMessage {
    static void DescribeJson(JsonFields<ProductMessageRecord>& f) {
        f.Field<std::string>("messageName", &ProductMessageRecord::messageName);
        f.Field<std::string>("itunesItemId", &ProductMessageRecord::itunesItemId);
    }
};

std::string Trimmed(std::string text) {
    // The unsigned char parameter matters: std::isspace is undefined for negative values, which
    // plain char can give for non-ASCII bytes.
    auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
    text.erase(text.begin(), std::find_if_not(text.begin(), text.end(), blank));
    // base() of the reverse search points just past the last non-blank character, so " true " ends
    // as "true". All-blank text is already empty here.
    text.erase(std::find_if_not(text.rbegin(), text.rend(), blank).base(), text.end());
    return text;
}

}  // namespace

IOSStoreKit::AppProductViewEventList& IOSStoreKit::onAppProductViewEvent() {
    return State().onAppProductView;
}

void IOSStoreKit::ShowAppProductViewController(const std::string& itunesItemId, bool isAppId) {
    rf::IosBridge& ios = rf::PlatformSystem::Get().Ios();
    ios.ShowAppProductView(itunesItemId, isAppId);  // a refused id warns there
    if (!ios.HasNativeSide()) rf::Log::Info(kDummyShowText);
}

bool IOSStoreKit::CanOpenAppUrlScheme(const std::string& url) {
    rf::IosBridge& ios = rf::PlatformSystem::Get().Ios();
    rf::NativeValue<bool> answer = ios.CanOpenUrlScheme(url, OwnScheme(url));
    if (!ios.HasNativeSide()) {
        rf::Log::Info(kDummyCanOpenText);
        return false;
    }
    // A call that failed counts as "cannot open", whatever its value holds.
    return answer.Ok() && answer.value;
}

void IOSStoreKit::OpenUrlScheme(const std::string& url, std::function<void(bool)> completion) {
    StoreKitState& state = State();
    // A new request drops the previous completion uncalled, even if this request is then refused.
    state.openUrlCompletion = nullptr;
    if (url.empty() && completion) {
        completion(false);
        return;
    }
    rf::IosBridge& ios = rf::PlatformSystem::Get().Ios();
    if (!url.empty()) {
        rf::NativeCall call = ios.OpenUrlScheme(url, OwnScheme(url));  // a refused URL warns
        if (call.Ok()) {
            // The native side answers with one open-URL message.
            state.openUrlCompletion = std::move(completion);
            return;
        }
    }
    if (!ios.HasNativeSide()) rf::Log::Info(kDummyOpenText);
    // Reached when the call was not accepted: the completion hears false before this function
    // returns and is not stored.
    if (completion) completion(false);
}

void IOSStoreKit::ShowAppReview() {
    rf::IosBridge& ios = rf::PlatformSystem::Get().Ios();
    ios.ShowAppReview();
    if (!ios.HasNativeSide()) rf::Log::Info(kDummyReviewText);
}

std::string IOSStoreKit::WebOrigin() {
    std::string origin = kDefaultWebOrigin;
    if (rf::Engine* engine = rf::Engine::TryGet()) {
        const auto& options = engine->Config().options;
        if (auto it = options.find(kWebOriginSetting); it != options.end()) origin = it->second;
    }
    while (!origin.empty() && origin.back() == '/') origin.pop_back();
    return origin;
}

void IOSStoreKit::OpenStorePage(const char* path, const std::string& id) {
    // The id goes into the URL unescaped, so it must pass this check before it is joined.
    if (!rf::IsStoreItemId(id)) {
        rf::Log::Warning(kBadIdText, path);
        return;
    }
    // Only the web store opens here: an origin set to another scheme is refused by the opener.
    rf::PlatformSystem::Get().Urls().Open(WebOrigin() + path + id, {"https"});
}

void IOSStoreKit::OpenAppStorePage(const std::string& appId) {
    OpenStorePage(kAppPagePath, appId);
}

void IOSStoreKit::OpenDeveloperPage(const std::string& developerId) {
    OpenStorePage(kDeveloperPagePath, developerId);
}

void IOSStoreKit::RaiseAppProductViewEvent(AppProductViewEvent viewEvent,
                                           const AppProductUMessage& message) {
    auto& event = onAppProductViewEvent();
    if (event.Count() > 0) event.Invoke(viewEvent, message.itunesItemId);
}

void IOSStoreKit::CompleteOpenUrl(bool success) {
    // The completion stays set: every answer to a waiting request reaches it, until the next
    // open-URL request replaces it. A copy is called, so the completion may start a new request.
    std::function<void(bool)> completion = State().openUrlCompletion;
    if (completion) completion(success);
}

// True from an accepted request that had a completion until the next OpenUrlScheme call; an answer
// does not reset it.
bool IOSStoreKit::HasPendingOpenUrl() {
    return static_cast<bool>(State().openUrlCompletion);
}

IOSStoreKitUMessageReceiver::IOSStoreKitUMessageReceiver() {
    using E = AppProductViewEvent;
    for (E e : {E::LoadFailed, E::LoadSuccess, E::Presented, E::Dismissed, E::Unsupport}) {
        // The cast relies on AppProductViewEvent and rf::AppProductView giving the same number to
        // the same event; reordering one alone would bind handlers to the wrong messages.
        std::string name(rf::AppProductMessageName(static_cast<rf::AppProductView>(e)));
        // name is captured by copy because the loop's string is gone when a message arrives.
        AddHandler(name, [this, e, name](const std::string& json) {
            OnProductMessage(e, name.c_str(), json);
        });
    }
    AddHandler(std::string(rf::kOpenUrlMessageName),
               &IOSStoreKitUMessageReceiver::OnOpenUrlWithCompletion);
}

AppProductUMessage IOSStoreKitUMessageReceiver::ReadProductMessage(const std::string& json) {
    std::optional<ProductMessageRecord> record =
        JsonHelper::Deserialize<ProductMessageRecord>(json);
    if (!record) throw rf::JsonError(kNullMessageText);
    return *record;
}

// Accepts a JSON boolean or its text in any case with blanks around it: " TRUE " gives true. A
// missing field, a number such as 1 or other text gives nullopt, which the caller keeps apart from
// false.
std::optional<bool> IOSStoreKitUMessageReceiver::ReadSuccess(const std::string& json) {
    rf::Json object = JsonHelper::ParseObject(json);
    auto it = object.find("success");
    if (it == object.end()) return std::nullopt;
    if (it->is_boolean()) return it->get<bool>();
    if (!it->is_string()) return std::nullopt;
    const std::string text = rf::AsciiLowered(Trimmed(it->get<std::string>()));
    if (text == "true") return true;
    if (text == "false") return false;
    return std::nullopt;
}

void IOSStoreKitUMessageReceiver::OnProductMessage(AppProductViewEvent viewEvent, const char* name,
                                                   const std::string& json) {
    AppProductUMessage message;
    try {
        message = ReadProductMessage(json);
    } catch (const std::exception& e) {
        rf::Log::Warning(kUnreadableText, name, e.what());
        return;
    }
    // Raised outside the try, so an exception from a listener is not logged as an unreadable
    // message.
    IOSStoreKit::RaiseAppProductViewEvent(viewEvent, message);
}

void IOSStoreKitUMessageReceiver::OnOpenUrlWithCompletion(const std::string& json) {
    std::optional<bool> success;
    try {
        success = ReadSuccess(json);
    } catch (const std::exception& e) {
        rf::Log::Warning(kUnreadableText, rf::kOpenUrlMessageName, e.what());
        return;
    }
    // An unclear answer is not taken as a failure: the completion is not called and stays set for
    // a later message.
    if (!success) {
        rf::Log::Warning(kUnreadableText, rf::kOpenUrlMessageName, "no true or false success");
        return;
    }
    IOSStoreKit::CompleteOpenUrl(*success);
}

void OpenAppStoreHandler::ShowProductPage() {
    IOSStoreKit::ShowAppProductViewController(itunesItemId, isAppId);
}

void OpenAppStoreHandler::Awake() {
    rf::Destroy(&GetGameObject());
}

}  // namespace ringfall
