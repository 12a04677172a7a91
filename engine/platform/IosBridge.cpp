/*
 * Guards requests to the iOS side and supplies two implementations, one that answers Unsupported
 * and one that records. The public methods check the item id or URL first and reach the matching
 * Do method only when the check passes. Outcomes travel separately: the recording bridge posts
 * them to the native hub as JSON text when a test calls one of its Send methods, not as a result
 * of the request itself.
 */
#include "engine/platform/IosBridge.h"

#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace rf {

namespace {

NativeCall Unsupported() {
    return NativeCall::Unsupported("no iOS side on this platform");
}

}  // namespace

std::string_view AppProductMessageName(AppProductView event) {
    switch (event) {
        case AppProductView::LoadFailed:
            return "OnLoadAppProductFailed";
        case AppProductView::LoadSuccess:
            return "OnLoadAppProductSuccess";
        case AppProductView::Presented:
            return "OnShowAppProductVCSuccess";
        case AppProductView::Dismissed:
            return "OnAppProductVCDismissed";
        case AppProductView::Unsupported:
            return "OnAppProductVCUnsupported";
    }
    // Reached for a value outside the enumerators; the empty view then stands for no known event.
    return {};
}

bool IsStoreItemId(std::string_view id) {
    if (id.empty() || id.size() > 32) return false;
    // Explicit ASCII ranges keep the check independent of the locale. "a12" passes, while "a-12"
    // fails on the hyphen.
    return std::all_of(id.begin(), id.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    });
}

NativeCall IosBridge::ShowAppProductView(const std::string& itemId, bool isAppId) {
    if (!IsStoreItemId(itemId)) {
        Log::Warning("iOS product page refused: not a store item id");
        return NativeCall::Failed("not a store item id");
    }
    return DoShowAppProductView(itemId, isAppId);
}

NativeValue<bool> IosBridge::CanOpenUrlScheme(const std::string& url, const UrlSchemes& allowed) {
    NativeCall check = CheckUrl(url, allowed);
    // A refused URL is an ordinary "no" here, not a failure, and no warning is written. The
    // implementation is not asked, so the recording bridge keeps no entry for it.
    if (!check) return NativeValue<bool>::Of(false);
    return DoCanOpenUrlScheme(url);
}

NativeCall IosBridge::OpenUrlScheme(const std::string& url, const UrlSchemes& allowed) {
    NativeCall check = CheckUrl(url, allowed);
    if (!check) {
        Log::Warning("iOS URL not opened: {0}", check.error);
        // The caller gets the reason from CheckUrl unchanged, and no open-URL request reaches the
        // implementation.
        return check;
    }
    return DoOpenUrlScheme(url);
}

NativeCall DesktopIosBridge::ShowAppReview() {
    return Unsupported();
}

NativeCall DesktopIosBridge::DoShowAppProductView(const std::string&, bool) {
    return Unsupported();
}

NativeValue<bool> DesktopIosBridge::DoCanOpenUrlScheme(const std::string&) {
    // Wraps the call's Unsupported result as a value result, so a caller can tell "no iOS side"
    // from a plain false.
    return NativeValue<bool>::From(Unsupported());
}

NativeCall DesktopIosBridge::DoOpenUrlScheme(const std::string&) {
    return Unsupported();
}

NativeCall RecordingIosBridge::SendProductViewEvent(AppProductView event,
                                                    const std::string& itemId) {
    // The item id is sent as given, without the IsStoreItemId check, so a test can report events
    // for any id.
    nlohmann::json message = {{"messageName", AppProductMessageName(event)},
                              {"itunesItemId", itemId}};
    return messages_.PostToHub(message.dump());
}

NativeCall RecordingIosBridge::SendOpenUrlResult(bool success) {
    nlohmann::json message = {{"messageName", kOpenUrlMessageName}, {"success", success}};
    return messages_.PostToHub(message.dump());
}

NativeCall RecordingIosBridge::ShowAppReview() {
    calls_.push_back({"ShowAppReview", {}});
    return NativeCall::Done();
}

NativeCall RecordingIosBridge::DoShowAppProductView(const std::string& itemId, bool isAppId) {
    // Arguments are kept as text, so the flag becomes a word: item "12" with isAppId set is
    // recorded as {"12", "true"}.
    calls_.push_back({"ShowAppProductView", {itemId, isAppId ? "true" : "false"}});
    return NativeCall::Done();
}

NativeValue<bool> RecordingIosBridge::DoCanOpenUrlScheme(const std::string& url) {
    calls_.push_back({"CanOpenUrlScheme", {url}});
    std::string scheme = UrlScheme(url);
    // The scheme has to equal an entry of openableSchemes exactly; with the list empty, the answer
    // is false.
    return NativeValue<bool>::Of(
        std::find(openableSchemes.begin(), openableSchemes.end(), scheme) != openableSchemes.end());
}

NativeCall RecordingIosBridge::DoOpenUrlScheme(const std::string& url) {
    calls_.push_back({"OpenUrlScheme", {url}});
    return NativeCall::Done();
}

}  // namespace rf
