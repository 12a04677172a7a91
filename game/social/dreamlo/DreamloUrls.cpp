#include "game/social/dreamlo/DreamloUrls.h"

namespace ringfall {

namespace {

bool IsUnreserved(unsigned char c) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
    switch (c) {
        case '(':
        case ')':
        case '*':
        case '-':
        case '.':
        case '_':
        case '~':
            return true;
        default:
            return false;
    }
}

// Codes come from settings; escaping leaves a well-formed code unchanged and keeps a stray
// "/", "?" or "#" in one from reshaping the address.
std::string Segment(std::string_view code) {
    return DreamloUrls::Escape(code);
}

}  // namespace

std::string DreamloUrls::Escape(std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(text.size() * 3);
    for (unsigned char c : text) {
        if (IsUnreserved(c)) {
            out += char(c);
        } else if (c == ' ') {
            out += '+';
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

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
    url += Escape(StripReservedChars(args.playerName));
    url += '/';
    url += std::to_string(args.totalScore);
    if (args.totalSeconds) {
        url += '/';
        url += std::to_string(*args.totalSeconds);
        if (args.shortText) {
            url += '/';
            url += Escape(StripReservedChars(*args.shortText));
        }
    }
    return url;
}

std::string DreamloUrls::Read(std::string_view base, std::string_view publicCode) {
    return std::string(base) + Segment(publicCode) + "/pipe";
}

std::string DreamloUrls::ReadPlayer(std::string_view base, std::string_view publicCode,
                                    std::string_view playerName) {
    return std::string(base) + Segment(publicCode) + "/pipe-get/" + Escape(playerName);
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
