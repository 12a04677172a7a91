#pragma once
// Turning a response body in some declared character set into UTF-8 text.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace rf {

/// The charset parameter of a Content-Type value, lower-cased and unquoted; empty when absent.
std::string CharsetOfContentType(std::string_view contentType);

/// Decodes bytes in the named charset to UTF-8. The label is one of the web's usual labels
/// (aliases such as "latin1", "ucs-2" or "sjis" included); a UTF-16 byte-order mark overrides it.
/// UTF-8 (also when no charset or an unknown one is named, which is logged once) is checked and a
/// leading byte-order mark dropped; ISO-8859-1 and windows-1252 are mapped here, other charsets
/// go through iconv. Bytes that cannot be decoded, and NUL characters, become U+FFFD.
std::string DecodeToUtf8(std::span<const std::uint8_t> bytes, std::string_view charset);

}  // namespace rf
