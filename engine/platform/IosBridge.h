#pragma once
// The calls the game makes into the iOS side: the store's product page, the review prompt and
// opening URL schemes. Their results come back later as native messages to the native hub.

#include "engine/platform/NativeMessages.h"
#include "engine/platform/NativeResult.h"
#include "engine/platform/Url.h"

#include <string>
#include <string_view>
#include <vector>

namespace rf {

/// What became of a product page view (the values the game's messages stand for).
enum class AppProductView {
    LoadFailed = 0,
    LoadSuccess = 1,
    Presented = 2,
    Dismissed = 3,
    Unsupported = 4
};

/// The "messageName" of the native message that reports a product page view event.
std::string_view AppProductMessageName(AppProductView event);
/// The "messageName" of the native message that answers an open-URL request.
inline constexpr std::string_view kOpenUrlMessageName = "OnOpenUrlWithCompletion";

/// True for a store item id: 1 to 32 ASCII letters or digits.
bool IsStoreItemId(std::string_view id);

/// The iOS side. This base checks the arguments; implementations make the calls.
class IosBridge {
public:
    virtual ~IosBridge() = default;

    /// Shows the store's product page of an item inside the game; events follow as messages.
    NativeCall ShowAppProductView(const std::string& itemId, bool isAppId);
    /// Whether the system can open URLs of this URL's scheme.
    NativeValue<bool> CanOpenUrlScheme(const std::string& url, const UrlSchemes& allowed);
    /// Opens a URL; the outcome follows as an open-URL message.
    NativeCall OpenUrlScheme(const std::string& url, const UrlSchemes& allowed);
    /// Shows the system's review prompt.
    virtual NativeCall ShowAppReview() = 0;
    /// False where there is no iOS side: every call answers Unsupported.
    virtual bool HasNativeSide() const { return true; }

protected:
    virtual NativeCall DoShowAppProductView(const std::string& itemId, bool isAppId) = 0;
    virtual NativeValue<bool> DoCanOpenUrlScheme(const std::string& url) = 0;
    virtual NativeCall DoOpenUrlScheme(const std::string& url) = 0;
};

/// The desktop has no iOS side: every call answers Unsupported (the caller logs its own line).
class DesktopIosBridge : public IosBridge {
public:
    NativeCall ShowAppReview() override;
    bool HasNativeSide() const override { return false; }

protected:
    NativeCall DoShowAppProductView(const std::string& itemId, bool isAppId) override;
    NativeValue<bool> DoCanOpenUrlScheme(const std::string& url) override;
    NativeCall DoOpenUrlScheme(const std::string& url) override;
};

/// One call that reached the recording iOS side: its name and arguments.
struct IosCall {
    std::string name;
    std::vector<std::string> args;

    bool operator==(const IosCall&) const = default;
};

/// Recording iOS side for tests: keeps every call and sends result messages the way the native
/// side would, into the given message queue.
class RecordingIosBridge : public IosBridge {
public:
    /// messages: where the result messages go (the platform system's queue in the engine).
    explicit RecordingIosBridge(NativeMessages& messages) : messages_(messages) {}

    /// Every call in order ("ShowAppProductView", "CanOpenUrlScheme", "OpenUrlScheme",
    /// "ShowAppReview").
    const std::vector<IosCall>& Calls() const { return calls_; }
    /// Schemes CanOpenUrlScheme answers true for.
    std::vector<std::string> openableSchemes;

    /// Sends a product page event message for an item.
    NativeCall SendProductViewEvent(AppProductView event, const std::string& itemId);
    /// Sends the answer to an open-URL request.
    NativeCall SendOpenUrlResult(bool success);

    NativeCall ShowAppReview() override;

protected:
    NativeCall DoShowAppProductView(const std::string& itemId, bool isAppId) override;
    NativeValue<bool> DoCanOpenUrlScheme(const std::string& url) override;
    NativeCall DoOpenUrlScheme(const std::string& url) override;

private:
    NativeMessages& messages_;
    std::vector<IosCall> calls_;
};

}  // namespace rf
