/*
 * Checks the arguments of Android calls before handing them to the Do methods that carry them out.
 * The public AndroidBridge methods hold the checks, so each implementation gets input that has
 * passed the same ones. The desktop implementation reports its calls as unsupported; the recording
 * one stores each call and answers from its own lists. A failed check is logged and returned as a
 * failure, except in IsAppInstalled, where a malformed name simply counts as not installed.
 */
#include "engine/platform/AndroidBridge.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace rf {

namespace {

// These limits are compared with std::string sizes, so they count bytes, not characters: an "é" in
// UTF-8 uses two.
constexpr std::size_t kMaxShareText = 64 * 1024;
constexpr std::size_t kMaxPathLength = 4096;
constexpr std::size_t kMaxAddressLength = 254;
constexpr std::size_t kMaxSubjectLength = 998;

bool HasControl(std::string_view text, bool allowLineBreaks) {
    // The unsigned type matters: where char is signed, UTF-8 bytes such as 0xC3 would be negative,
    // fall below 0x20 and get accented text refused.
    for (unsigned char c : text) {
        // The flag lets tabs through as well as line breaks.
        if (allowLineBreaks && (c == '\n' || c == '\r' || c == '\t')) continue;
        if (c < 0x20 || c == 0x7F) return true;
    }
    return false;
}

NativeCall Refuse(std::string_view call, std::string why) {
    // Logged before the text is moved into the result, which leaves why unspecified.
    Log::Warning("Android {0} refused: {1}", call, why);
    return NativeCall::Failed(std::move(why));
}

NativeCall Unsupported(std::string_view call) {
    Log::Info("Android {0}: unsupported on this platform", call);
    return NativeCall::Unsupported("no Android side on this platform");
}

}  // namespace

// Accepts two or more parts separated by dots, each starting with an ASCII letter and going on
// with letters, digits or underscores. "com.example.app" passes; "app" has one part, "com..app" an
// empty one, and "com.1app" a part that starts with a digit.
bool IsPackageName(std::string_view name) {
    if (name.empty() || name.size() > 255) return false;
    int parts = 0;
    std::size_t start = 0;
    while (true) {
        std::size_t dot = name.find('.', start);
        std::string_view part =
            name.substr(start, dot == std::string_view::npos ? name.npos : dot - start);
        if (part.empty()) return false;
        char first = part[0];
        if (!((first >= 'a' && first <= 'z') || (first >= 'A' && first <= 'Z'))) return false;
        for (char c : part)
            if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                  c == '_'))
                return false;
        ++parts;
        if (dot == std::string_view::npos) break;
        // After a trailing dot start equals the size, where substr is still valid and gives an
        // empty part, so the next pass rejects the name.
        start = dot + 1;
    }
    return parts >= 2;
}

bool IsPermissionName(std::string_view name) {
    // Permission names share the dotted form: "android.permission.CAMERA" passes, while a bare
    // "CAMERA" has one part and fails.
    return IsPackageName(name);
}

NativeCall AndroidBridge::ShareImage(const std::string& text, const std::string& imagePath) {
    if (text.size() > kMaxShareText) return Refuse("share", "share text too long");
    // Shared text may span several lines, unlike the path, address and subject.
    if (HasControl(text, true)) return Refuse("share", "control character in share text");
    // The empty test must stay first, because front() on an empty string is undefined.
    if (imagePath.empty() || imagePath.front() != '/' || imagePath.size() > kMaxPathLength ||
        HasControl(imagePath, false))
        return Refuse("share", "image path is not a usable absolute path");
    return DoShareImage(text, "file://" + imagePath);
}

NativeCall AndroidBridge::ComposeEmail(const std::string& recipient, const std::string& subject) {
    // One plain address: separators or line breaks would add recipients or header lines.
    if (recipient.empty() || recipient.size() > kMaxAddressLength ||
        recipient.find('@') == std::string::npos ||
        recipient.find_first_of(",; <>\"") != std::string::npos || HasControl(recipient, false))
        return Refuse("e-mail", "recipient is not one plain address");
    // An empty subject is allowed; a tab is refused along with line breaks.
    if (subject.size() > kMaxSubjectLength || HasControl(subject, false))
        return Refuse("e-mail", "subject is too long or holds a line break");
    return DoComposeEmail(recipient, subject);
}

NativeValue<bool> AndroidBridge::IsPermissionGranted(const std::string& permission) {
    if (!IsPermissionName(permission))
        return NativeValue<bool>::From(Refuse("permission query", "not a permission name"));
    return DoIsPermissionGranted(permission);
}

NativeCall AndroidBridge::RequestPermissions(const std::vector<std::string>& permissions) {
    if (permissions.empty()) return Refuse("permission request", "no permission named");
    // Every name is checked before the request goes out, so one bad name refuses the whole list
    // and nothing is asked.
    for (const std::string& p : permissions)
        if (!IsPermissionName(p)) return Refuse("permission request", "not a permission name");
    return DoRequestPermissions(permissions);
}

NativeValue<bool> AndroidBridge::IsAppInstalled(const std::string& packageName) {
    // No package can carry a name of another form, so the Android side is not asked.
    if (!IsPackageName(packageName)) return NativeValue<bool>::Of(false);
    return DoIsAppInstalled(packageName);
}

NativeCall AndroidBridge::OpenStorePage(const std::string& packageName) {
    if (!IsPackageName(packageName)) return Refuse("store page", "not a package name");
    // The name now holds only ASCII letters, digits, underscores and dots, so it needs no escaping
    // inside the link.
    return DoOpenStorePage(Log::Format(kStorePageLink, packageName));
}

NativeValue<std::string> DesktopAndroidBridge::OwnPackageName() {
    return NativeValue<std::string>::From(Unsupported("package name"));
}

NativeCall DesktopAndroidBridge::DoShareImage(const std::string&, const std::string&) {
    // The public method has run its checks by now, so a bad argument gives a refusal on the
    // desktop too, not this answer.
    return Unsupported("share");
}

NativeCall DesktopAndroidBridge::DoComposeEmail(const std::string&, const std::string&) {
    return Unsupported("e-mail");
}

NativeValue<bool> DesktopAndroidBridge::DoIsPermissionGranted(const std::string&) {
    return NativeValue<bool>::From(Unsupported("permission query"));
}

NativeCall DesktopAndroidBridge::DoRequestPermissions(const std::vector<std::string>&) {
    return Unsupported("permission request");
}

NativeValue<bool> DesktopAndroidBridge::DoIsAppInstalled(const std::string&) {
    // Only well-formed names get here; the public method has already answered false for the
    // others.
    return NativeValue<bool>::From(Unsupported("installed packages"));
}

NativeCall DesktopAndroidBridge::DoOpenStorePage(const std::string&) {
    return Unsupported("store page");
}

NativeCall RecordingAndroidBridge::Record(std::string name, std::vector<std::string> args) {
    // The call is stored before failWith is looked at, so failing calls are recorded too. A
    // non-empty failWith fails all recorded calls, queries included, until it is cleared.
    calls_.push_back({std::move(name), std::move(args)});
    if (!failWith.empty()) return NativeCall::Failed(failWith);
    return NativeCall::Done();
}

NativeCall RecordingAndroidBridge::DoShareImage(const std::string& text,
                                                const std::string& fileUri) {
    // The recorded order differs from the parameters: the file URI comes first, then the text,
    // then the type.
    return Record("ShareImage", {fileUri, text, std::string(kShareImageType)});
}

NativeCall RecordingAndroidBridge::DoComposeEmail(const std::string& recipient,
                                                  const std::string& subject) {
    return Record("ComposeEmail", {recipient, subject, std::string(kEmailType)});
}

NativeValue<bool> RecordingAndroidBridge::DoIsPermissionGranted(const std::string& permission) {
    NativeCall call = Record(std::string(kIsPermissionGrantedMethod), {permission});
    // A forced failure is passed on as a failed value, so it cannot be mistaken for a permission
    // that is not granted.
    if (!call) return NativeValue<bool>::From(call);
    return NativeValue<bool>::Of(std::find(granted.begin(), granted.end(), permission) !=
                                 granted.end());
}

NativeCall RecordingAndroidBridge::DoRequestPermissions(
    const std::vector<std::string>& permissions) {
    // The permissions themselves form the argument list, in the order they were asked for.
    return Record(std::string(kRequestPermissionsMethod), permissions);
}

NativeValue<bool> RecordingAndroidBridge::DoIsAppInstalled(const std::string& name) {
    NativeCall call = Record("IsAppInstalled", {name});
    if (!call) return NativeValue<bool>::From(call);
    return NativeValue<bool>::Of(std::find(installed.begin(), installed.end(), name) !=
                                 installed.end());
}

NativeCall RecordingAndroidBridge::DoOpenStorePage(const std::string& storeLink) {
    // The recorded argument is the complete link, because OpenStorePage formats it before calling
    // this.
    return Record("OpenStorePage", {storeLink});
}

}  // namespace rf
