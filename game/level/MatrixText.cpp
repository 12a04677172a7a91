/*
 * Cuts texts into views and reads integers from them; the views point into the caller's text,
 * which must outlive them.
 */
#include "game/level/MatrixText.h"

#include <charconv>

namespace ringfall::MatrixText {

namespace {
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}
}  // namespace

std::vector<std::string_view> Split(std::string_view text, std::string_view separators) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (separators.find(text[i]) == std::string_view::npos) continue;
        pieces.push_back(text.substr(start, i - start));
        start = i + 1;
    }
    // The rest after the last separator is added even when empty, so "1;" gives two pieces and an
    // empty text gives one empty piece.
    pieces.push_back(text.substr(start));
    return pieces;
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    return text;
}

std::optional<int> ParseInt(std::string_view text) {
    text = Trim(text);
    if (text.empty()) return std::nullopt;
    bool negative = false;
    if (text.front() == '+' || text.front() == '-') {
        negative = text.front() == '-';
        text.remove_prefix(1);
        // std::from_chars accepts a minus sign itself, so without this digit check "--5" would be
        // read as 5.
        if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
    }
    // Wider than the result, so that the digits of -2147483648 fit before the sign is applied.
    long long value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    if (negative) value = -value;
    if (value < -2147483648LL || value > 2147483647LL) return std::nullopt;
    return int(value);
}

}  // namespace ringfall::MatrixText
