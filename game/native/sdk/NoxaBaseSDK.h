#pragma once
// The makers' in-house SDK: the platform interface, its facade, and the platforms that stand in
// where the SDK does not run. The SDK is retired: the facade always holds the null platform.

#include <string>
#include <string_view>

namespace ringfall {

/// What an in-house SDK platform offers: login, pages, a member flag and a badge count.
class INoxaBaseSDKPlatform {
public:
    virtual ~INoxaBaseSDKPlatform() = default;
    /// True once the SDK has finished initialising ("Inited" and "Logined" are spelt so because
    /// the SDK's platforms rely on them).
    virtual bool IsSDKInited() = 0;
    /// Starts the SDK.
    virtual void StartSDK() = 0;
    /// Commands A to D of the SDK; what they do is the SDK's own.
    virtual void CommandA() = 0;
    /// Opens one of the SDK's pages (see NoxaBaseSDK's page names).
    virtual void OpenPage(const std::string& pageName) = 0;
    /// True while the user holds a member subscription.
    virtual bool IsInMemberSubscription() = 0;
    /// True while a user is logged in.
    virtual bool IsLogined() = 0;
    /// Logs the user in without asking.
    virtual void QuickLogin() = 0;
    /// See CommandA.
    virtual void CommandB() = 0;
    /// See CommandA.
    virtual void CommandC() = 0;
    /// See CommandA.
    virtual void CommandD() = 0;
    /// The count shown on the SDK entry's badge.
    virtual int GetBadgeNumber() = 0;
    /// Turns the SDK's switch on or off.
    virtual void SetSwitch(bool on) = 0;
};

/// The platform that does nothing and answers "no" and 0; it writes no log line.
class NoxaBaseSDKNullPlatform : public INoxaBaseSDKPlatform {
public:
    /// The one null platform of the process, made on first use.
    static NoxaBaseSDKNullPlatform& Instance();

    bool IsSDKInited() override { return false; }
    void StartSDK() override {}
    void CommandA() override {}
    void OpenPage(const std::string&) override {}
    bool IsInMemberSubscription() override { return false; }
    bool IsLogined() override { return false; }
    void QuickLogin() override {}
    void CommandB() override {}
    void CommandC() override {}
    void CommandD() override {}
    int GetBadgeNumber() override { return 0; }
    void SetSwitch(bool) override {}
};

/// Answers exactly like the null platform.
class NoxaBaseSDKEmptyPlatform : public NoxaBaseSDKNullPlatform {};

/// A placeholder that logs one fixed line per call and answers false and -1.
class NoxaBaseSDKPlaceholderPlatform : public INoxaBaseSDKPlatform {
public:
    bool IsSDKInited() override { return Say(), false; }
    void StartSDK() override { Say(); }
    void CommandA() override { Say(); }
    void OpenPage(const std::string&) override { Say(); }
    bool IsInMemberSubscription() override { return Say(), false; }
    bool IsLogined() override { return Say(), false; }
    void QuickLogin() override { Say(); }
    void CommandB() override { Say(); }
    void CommandC() override { Say(); }
    void CommandD() override { Say(); }
    int GetBadgeNumber() override { return Say(), -1; }
    void SetSwitch(bool) override { Say(); }

protected:
    explicit NoxaBaseSDKPlaceholderPlatform(const char* line) : line_(line) {}

private:
    void Say() const;
    const char* line_;
};

/// Stands in on Android, where the SDK is not built in.
class NoxaBaseSDKAndroidPlatform : public NoxaBaseSDKPlaceholderPlatform {
public:
    static constexpr const char* kLogText = "NoxaBaseSDK Not Implemented In Android";
    NoxaBaseSDKAndroidPlatform() : NoxaBaseSDKPlaceholderPlatform(kLogText) {}
};

/// Stands in on the desktop during development.
class NoxaBaseSDKEditorPlatform : public NoxaBaseSDKPlaceholderPlatform {
public:
    static constexpr const char* kLogText = "NoxaBaseSDK Is Invalid In Editor Mode";
    NoxaBaseSDKEditorPlatform() : NoxaBaseSDKPlaceholderPlatform(kLogText) {}
};

/// The one way into the in-house SDK: forwards every call to the platform it holds (the null
/// platform), except StartSDK, which only reports that the SDK is retired.
class NoxaBaseSDK : public INoxaBaseSDKPlatform {
public:
    /// Page names OpenPage takes.
    static constexpr const char* kPageGameWall = "gamewall";
    static constexpr const char* kPageMember = "member";
    static constexpr const char* kPageAccount = "account";
    /// Logged by every StartSDK.
    static constexpr const char* kSunsetText = "NoxaBaseSDK Is Sunset...";

    /// The facade, made on first use.
    static NoxaBaseSDK& Instance();

    bool IsSDKInited() override { return platform_->IsSDKInited(); }
    void StartSDK() override;
    void CommandA() override { platform_->CommandA(); }
    void OpenPage(const std::string& pageName) override { platform_->OpenPage(pageName); }
    bool IsInMemberSubscription() override { return platform_->IsInMemberSubscription(); }
    bool IsLogined() override { return platform_->IsLogined(); }
    void QuickLogin() override { platform_->QuickLogin(); }
    void CommandB() override { platform_->CommandB(); }
    void CommandC() override { platform_->CommandC(); }
    void CommandD() override { platform_->CommandD(); }
    int GetBadgeNumber() override { return platform_->GetBadgeNumber(); }
    void SetSwitch(bool on) override { platform_->SetSwitch(on); }

    /// The platform calls are forwarded to.
    const INoxaBaseSDKPlatform& Platform() const { return *platform_; }

private:
    // The one seam through which tests put a fake platform in (defined by the tests only).
    friend struct NoxaBaseSDKTestSeam;

    NoxaBaseSDK() : platform_(&NoxaBaseSDKNullPlatform::Instance()) {}
    bool IsSunset();
    INoxaBaseSDKPlatform* platform_;
};

}  // namespace ringfall
