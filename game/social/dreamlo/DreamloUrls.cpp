#include "game/social/dreamlo/DreamloUrls.h"

#include "engine/core/UrlEscape.h"

namespace ringfall {

namespace {

// Codes come from settings; escaping leaves a well-formed code unchanged and keeps a stray
// "/", "?" or "#" in one from reshaping the address.
std::string Segment(std::string_view code) {
    return rf::UrlEscape(code);
}

}  // namespace

std::string DreamloUrls::StripReservedChars(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    // Control characters go too: a line feed in a name would forge a row of the board text.
    for (char c : text) {
        auto u = static_cast<unsigned char>(c);
        if (c != '/' && c != '|' && u >= 0x20 && u != 0x7F) out += c;
    }
    return out;
}

std::string DreamloUrls::Add(std::string_view base, std::string_view privateCode,
                             const DreamloAddArgs& args) {
    std::string url(base);
    url += Segment(privateCode);
    url += "/add-pipe/";
    url += rf::UrlEscape(StripReservedChars(args.playerName));
    url += '/';
    url += std::to_string(args.totalScore);
    if (args.totalSeconds) {
        url += '/';
        url += std::to_string(*args.totalSeconds);
        if (args.shortText) {
            url += '/';
            url += rf::UrlEscape(StripReservedChars(*args.shortText));
        }
    }
    return url;
}

std::string DreamloUrls::Read(std::string_view base, std::string_view publicCode) {
    return std::string(base) + Segment(publicCode) + "/pipe";
}

std::string DreamloUrls::ReadPlayer(std::string_view base, std::string_view publicCode,
                                    std::string_view playerName) {
    return std::string(base) + Segment(publicCode) + "/pipe-get/" + rf::UrlEscape(playerName);
}

bool DreamloUrls::IsValidBase(std::string_view base) {
    std::string_view rest;
    if (base.starts_with("http://"))
        rest = base.substr(7);
    else if (base.starts_with("https://"))
        rest = base.substr(8);
    else
        return false;
    std::size_t slash = rest.find('/');
    if (slash == 0 || slash == std::string_view::npos) return false;  // no host
    if (rest.find_first_of("?# \t\r\n") != std::string_view::npos) return false;
    return rest.substr(slash).ends_with(kBasePathEnd);
}

}  // namespace ringfall
