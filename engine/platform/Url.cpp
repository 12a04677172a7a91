/*
 * Lets a URL reach the system only after it is checked: Open runs CheckUrl first and calls the
 * virtual Launch when that succeeds, which on the desktop goes to SDL. Refusals and SDL failures
 * both come back as a failed NativeCall with the reason.
 */
#include "engine/platform/Url.h"

#include "engine/core/Ascii.h"
#include "engine/core/Log.h"

#include <SDL.h>

#include <algorithm>

namespace rf {

std::string UrlScheme(std::string_view url) {
    if (url.empty() || !IsAsciiAlpha(url[0])) return {};
    std::string scheme;
    for (char c : url) {
        // The first colon ends the scheme: "HTTPS:x" gives "https", and "host:80" gives "host".
        if (c == ':') return scheme;
        if (!IsAsciiAlpha(c) && !IsAsciiDigit(c) && c != '+' && c != '-' && c != '.') return {};
        scheme.push_back(AsciiLower(c));
    }
    return {};
}

NativeCall CheckUrl(std::string_view url, const UrlSchemes& allowed) {
    if (url.empty()) return NativeCall::Failed("empty URL");
    if (url.size() > kMaxUrlLength) return NativeCall::Failed("URL too long");
    // Unsigned, since a byte from 0x80 up would be negative in a signed char and count as <= 0x20.
    // Refusing NUL here also keeps c_str() in Launch from cutting the URL short.
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7F) return NativeCall::Failed("blank or control character in URL");
    std::string scheme = UrlScheme(url);
    if (scheme.empty()) return NativeCall::Failed("URL without a scheme");
    bool ok = std::any_of(allowed.begin(), allowed.end(),
                          [&](const std::string& a) { return AsciiEqualsNoCase(a, scheme); });
    if (!ok) return NativeCall::Failed("scheme \"" + scheme + "\" not allowed");
    return NativeCall::Done();
}

NativeCall UrlLauncher::Open(std::string_view url, const UrlSchemes& allowed) {
    NativeCall check = CheckUrl(url, allowed);
    if (!check) {
        // The URL itself is not logged: it may carry codes or personal data.
        Log::Warning("URL not opened: {0}", check.error);
        return check;
    }
    return Launch(std::string(url));
}

NativeCall DesktopUrlLauncher::Launch(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) != 0) {
        // Copied before logging, as a later SDL call may overwrite the error text.
        std::string why = SDL_GetError();
        Log::Warning("URL not opened: {0}", why);
        return NativeCall::Failed(why);
    }
    return NativeCall::Done();
}

}  // namespace rf
