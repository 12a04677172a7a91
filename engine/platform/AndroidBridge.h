#pragma once
// The calls the game makes into the Android side: share and e-mail intents, runtime permissions
// through the makers' permission bridge, installed packages and the store page.

#include "engine/platform/NativeResult.h"

#include <string>
#include <string_view>
#include <vector>

namespace rf {

/// The makers' Android class that asks for runtime permissions.
inline constexpr std::string_view kPermissionBridgeClass =
    "cn.corvale.reqpermission.RequestPermissionBridge";
/// Its static method that answers whether one permission is granted.
inline constexpr std::string_view kIsPermissionGrantedMethod = "isPermissionGranted";
/// Its static method that requests permissions, one name per argument.
inline constexpr std::string_view kRequestPermissionsMethod = "RequestPermissions";
/// The store page link for a package; {0} is the package name.
inline constexpr std::string_view kStorePageLink = "market://details?id={0}";
/// The MIME type a share intent carries for its image.
inline constexpr std::string_view kShareImageType = "image/png";
/// The MIME type an e-mail compose intent carries.
inline constexpr std::string_view kEmailType = "plain/text";

/// True for an Android package name: two or more dot-separated parts, each a letter followed by
/// letters, digits or '_'.
bool IsPackageName(std::string_view name);
/// True for a permission name such as "android.permission.CAMERA" (the same form as a package).
bool IsPermissionName(std::string_view name);

/// The Android side. This base checks the arguments; implementations make the calls. Nothing
/// ever goes through a shell: arguments travel as separate values.
class AndroidBridge {
public:
    virtual ~AndroidBridge() = default;

    /// Starts the send activity with an image file (as a file URI) and a text.
    NativeCall ShareImage(const std::string& text, const std::string& imagePath);
    /// Starts an e-mail compose activity with one recipient and a subject.
    NativeCall ComposeEmail(const std::string& recipient, const std::string& subject);
    /// Asks the permission bridge whether a permission is granted.
    NativeValue<bool> IsPermissionGranted(const std::string& permission);
    /// Asks the permission bridge to request the permissions, in order.
    NativeCall RequestPermissions(const std::vector<std::string>& permissions);
    /// True when an installed package has exactly this name (letter case counts).
    NativeValue<bool> IsAppInstalled(const std::string& packageName);
    /// Opens the store app's page of a package.
    NativeCall OpenStorePage(const std::string& packageName);
    /// The running app's own package name.
    virtual NativeValue<std::string> OwnPackageName() = 0;

protected:
    virtual NativeCall DoShareImage(const std::string& text, const std::string& fileUri) = 0;
    virtual NativeCall DoComposeEmail(const std::string& recipient, const std::string& subject) = 0;
    virtual NativeValue<bool> DoIsPermissionGranted(const std::string& permission) = 0;
    virtual NativeCall DoRequestPermissions(const std::vector<std::string>& permissions) = 0;
    virtual NativeValue<bool> DoIsAppInstalled(const std::string& packageName) = 0;
    virtual NativeCall DoOpenStorePage(const std::string& storeLink) = 0;
};

/// The desktop has no Android side: every call answers Unsupported with a log line.
class DesktopAndroidBridge : public AndroidBridge {
public:
    NativeValue<std::string> OwnPackageName() override;

protected:
    NativeCall DoShareImage(const std::string& text, const std::string& fileUri) override;
    NativeCall DoComposeEmail(const std::string& recipient, const std::string& subject) override;
    NativeValue<bool> DoIsPermissionGranted(const std::string& permission) override;
    NativeCall DoRequestPermissions(const std::vector<std::string>& permissions) override;
    NativeValue<bool> DoIsAppInstalled(const std::string& packageName) override;
    NativeCall DoOpenStorePage(const std::string& storeLink) override;
};

/// One call that reached the recording Android side: its name and its arguments in order.
struct AndroidCall {
    std::string name;
    std::vector<std::string> args;

    bool operator==(const AndroidCall&) const = default;
};

/// Recording Android side for tests: keeps every call; granted permissions and installed
/// packages are set by the test.
class RecordingAndroidBridge : public AndroidBridge {
public:
    /// Every call in order ("ShareImage", "ComposeEmail", the permission bridge's
    /// "isPermissionGranted" and "RequestPermissions", "IsAppInstalled", "OpenStorePage").
    const std::vector<AndroidCall>& Calls() const { return calls_; }
    /// Permissions the bridge reports as granted.
    std::vector<std::string> granted;
    /// Packages reported as installed.
    std::vector<std::string> installed;
    /// The app's own package name.
    std::string packageName = "com.example.app";
    /// When set, every call fails with this error (a bridge that throws on the phone).
    std::string failWith;

    NativeValue<std::string> OwnPackageName() override {
        return NativeValue<std::string>::Of(packageName);
    }

protected:
    NativeCall DoShareImage(const std::string& text, const std::string& fileUri) override;
    NativeCall DoComposeEmail(const std::string& recipient, const std::string& subject) override;
    NativeValue<bool> DoIsPermissionGranted(const std::string& permission) override;
    NativeCall DoRequestPermissions(const std::vector<std::string>& permissions) override;
    NativeValue<bool> DoIsAppInstalled(const std::string& packageName) override;
    NativeCall DoOpenStorePage(const std::string& storeLink) override;

private:
    NativeCall Record(std::string name, std::vector<std::string> args);
    std::vector<AndroidCall> calls_;
};

}  // namespace rf
