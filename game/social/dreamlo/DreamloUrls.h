#pragma once
// Request addresses of a dreamlo board: the base address, a code segment and the arguments.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ringfall {

/// The arguments of an add request; seconds and text are sent only when given (text needs
/// seconds, as the service reads the fields by position).
struct DreamloAddArgs {
    std::string playerName;
    std::int32_t totalScore = 0;
    std::optional<std::int32_t> totalSeconds;
    std::optional<std::string> shortText;
};

/// Builds the addresses of the board's requests.
class DreamloUrls {
public:
    /// The path the base address must end with.
    static constexpr std::string_view kBasePathEnd = "/lb/";

    /// The text without its "/" and "|" characters and its control characters (below 0x20, DEL).
    static std::string StripReservedChars(std::string_view text);
    /// base + privateCode + "/add-pipe/" + name [+ "/" + seconds [+ "/" + text]]. The name and
    /// the text are stripped, then escaped (rf::UrlEscape), as the codes are.
    static std::string Add(std::string_view base, std::string_view privateCode,
                           const DreamloAddArgs& args);
    /// base + publicCode + "/pipe".
    static std::string Read(std::string_view base, std::string_view publicCode);
    /// base + publicCode + "/pipe-get/" + escaped name (rf::UrlEscape).
    static std::string ReadPlayer(std::string_view base, std::string_view publicCode,
                                  std::string_view playerName);
    /// True for an http or https address whose path ends with "/lb/".
    static bool IsValidBase(std::string_view base);
};

}  // namespace ringfall
