#pragma once
// Opening a URL with the system, limited to the schemes the caller allows.

#include "engine/platform/NativeResult.h"

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace rf {

/// Schemes a caller allows for one URL, compared without letter case ("https", "market").
using UrlSchemes = std::vector<std::string>;

/// Longest URL handed to the system.
inline constexpr std::size_t kMaxUrlLength = 8192;

/// The scheme of a URL in lower case, or empty when the text does not start with one.
std::string UrlScheme(std::string_view url);
/// Checks a URL before it reaches the system: a scheme among the allowed ones, no blanks or
/// control characters, not longer than kMaxUrlLength. Answers the reason for a refusal.
NativeCall CheckUrl(std::string_view url, const UrlSchemes& allowed);

/// The URL opener. Implementations only launch; this base refuses what CheckUrl refuses.
class UrlLauncher {
public:
    virtual ~UrlLauncher() = default;
    /// Opens the URL when its scheme is allowed; a refusal is logged as a warning.
    NativeCall Open(std::string_view url, const UrlSchemes& allowed);

protected:
    /// Hands a checked URL to the system.
    virtual NativeCall Launch(const std::string& url) = 0;
};

/// Desktop URL opener through SDL (the system's URL handler; no shell is involved).
class DesktopUrlLauncher : public UrlLauncher {
protected:
    NativeCall Launch(const std::string& url) override;
};

/// Recording URL opener for tests: keeps the URLs that passed the check.
class RecordingUrlLauncher : public UrlLauncher {
public:
    /// Every launched URL in order.
    const std::vector<std::string>& Opened() const { return opened_; }

protected:
    NativeCall Launch(const std::string& url) override {
        opened_.push_back(url);
        return NativeCall::Done();
    }

private:
    std::vector<std::string> opened_;
};

}  // namespace rf
