#pragma once
// The game's way to the iOS store: the product page, the review prompt, URL schemes and the
// store's web pages. Results of the native side come back as messages to the hub, where
// IOSStoreKitUMessageReceiver turns them into the product-view event and the open-URL completion.
// Where there is no iOS side the operations run in their stand-by form: each call writes its
// log line (refused input too, after the refusal's warning) and answers false.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Event.h"
#include "game/native/messages/UMessageReceiver.h"

namespace ringfall {

/// What became of a product page view (the values native messages stand for).
enum class AppProductViewEvent : std::int32_t {
    LoadFailed = 0,
    LoadSuccess = 1,
    Presented = 2,
    Dismissed = 3,
    Unsupport = 4,  ///< spelt so because callers rely on it
};

/// A product page message: its name and the store item id it is about.
struct AppProductUMessage : UMessage {
    std::string itunesItemId;
};

/// The store-kit service; every operation is class-level and its state lives for the run.
class IOSStoreKit {
public:
    /// Receives a product page event and the item id it is about.
    using AppProductViewEventHandler =
        std::function<void(AppProductViewEvent viewEvent, const std::string& itunesItemId)>;
    /// The event of product page views.
    using AppProductViewEventList = rf::Event<AppProductViewEvent, const std::string&>;

    /// The setting that gives the store's web origin (--set store.webOrigin=...).
    static constexpr const char* kWebOriginSetting = "store.webOrigin";
    /// The store's web origin unless the setting says otherwise.
    static constexpr const char* kDefaultWebOrigin = "https://apps.apple.com";
    static constexpr const char* kAppPagePath = "/app/id";
    static constexpr const char* kDeveloperPagePath = "/developer/id";

    static constexpr const char* kDummyShowText =
        "IOSStoreKit:Dummy Show AppProduct View Controller";
    static constexpr const char* kDummyCanOpenText = "IOSStoreKit:Dummy CanOpenAppUrlScheme->False";
    static constexpr const char* kDummyOpenText = "IOSStoreKit:Dummy Open Url Scheme";
    static constexpr const char* kDummyReviewText = "IOSStoreKit:Dummy ShowAppReview";
    static constexpr const char* kBadIdText = "IOSStoreKit: {0} not opened, not a store id";

    /// Handlers of product page events (add and remove through the event's operations).
    static AppProductViewEventList& onAppProductViewEvent();

    /// Shows a product page inside the game; events follow as messages.
    static void ShowAppProductViewController(const std::string& itunesItemId, bool isAppId = false);
    /// Whether another app's URL scheme can be opened (false in the stand-by form).
    static bool CanOpenAppUrlScheme(const std::string& url);
    /// Opens a URL scheme; the completion runs with each answer of the native side until the
    /// next request (at once with false in the stand-by form or when the URL is refused).
    static void OpenUrlScheme(
        const std::string& url, std::function<void(bool)> completion = [](bool) {});
    /// Shows the review prompt.
    static void ShowAppReview();
    /// Opens the store's web page of an app; an id that is no store id opens nothing.
    static void OpenAppStorePage(const std::string& appId);
    /// Opens the store's web page of a developer; an id that is no store id opens nothing.
    static void OpenDeveloperPage(const std::string& developerId);
    /// The store's web origin in use.
    static std::string WebOrigin();

    /// For the receiver: raises the product page event with the message's id.
    static void RaiseAppProductViewEvent(AppProductViewEvent viewEvent,
                                         const AppProductUMessage& message);
    /// For the receiver: runs the pending open-URL completion; it stays for a later answer.
    static void CompleteOpenUrl(bool success);
    /// True while an open-URL request's completion is set.
    static bool HasPendingOpenUrl();

private:
    static void OpenStorePage(const char* path, const std::string& id);
};

/// The receiver of the store-kit messages on the native hub.
class IOSStoreKitUMessageReceiver : public UMessageReceiver {
public:
    /// Logged when a message cannot be read.
    static constexpr const char* kUnreadableText = "IOSStoreKit: message {0} not read: {1}";

    IOSStoreKitUMessageReceiver();

    /// The product page message read from a text; throws rf::JsonError when it does not fit.
    static AppProductUMessage ReadProductMessage(const std::string& json);
    /// The "success" member of an open-URL answer: a JSON boolean or the text "true" or
    /// "false" in any letter case with blanks around; none otherwise.
    static std::optional<bool> ReadSuccess(const std::string& json);

private:
    void OnProductMessage(AppProductViewEvent viewEvent, const char* name, const std::string& json);
    void OnOpenUrlWithCompletion(const std::string& json);
};

/// The store-page opener of a scene: it removes its object when it is created.
class OpenAppStoreHandler : public rf::Component {
public:
    std::string itunesItemId;  ///< the store item id to show
    bool isAppId = true;       ///< whether the id names an app

    /// Shows the product page of its id.
    void ShowProductPage();
    /// Removes its object.
    void Awake() override;
};

}  // namespace ringfall
