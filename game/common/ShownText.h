#pragma once
// Texts that come from outside (board names and fields) made safe to show in interface texts.

#include <cstddef>
#include <string>
#include <string_view>

namespace ringfall {

/// Longest outside name shown, in code points (the ellipsis included).
inline constexpr std::size_t kMaxShownNameLength = 24;

/// The text as an interface may show it: malformed UTF-8 becomes U+FFFD, control and
/// direction-override characters are dropped, white space around is trimmed, rich-text tags are
/// broken up so they show as typed, and a text longer than maxCodePoints ends in "…".
std::string ShownText(std::string_view raw, std::size_t maxCodePoints = kMaxShownNameLength);

/// A name as typed, made fit to store and publish: malformed UTF-8 becomes U+FFFD, control and
/// direction-override characters are dropped, white space around is trimmed, and it is cut to
/// maxCodePoints code points. Markup stays as typed (ShownText breaks it when shown). "" when
/// nothing is left.
std::string CleanName(std::string_view raw, std::size_t maxCodePoints = kMaxShownNameLength);

}  // namespace ringfall
