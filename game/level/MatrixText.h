#pragma once
// Reading the small texts of the level builders: cells cut at separators, integers read
// leniently.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ringfall::MatrixText {

/// Cuts a text at every character of separators; each separates on its own, so two in a row
/// give an empty piece between them.
std::vector<std::string_view> Split(std::string_view text, std::string_view separators);
/// The text without white space at both ends.
std::string_view Trim(std::string_view text);
/// A decimal 32-bit integer with an optional sign and white space around it; none otherwise
/// (empty, other characters, fractions, out of range).
std::optional<int> ParseInt(std::string_view text);

}  // namespace ringfall::MatrixText
