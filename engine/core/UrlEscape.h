#pragma once
// Percent-encoding, in the one form the engine writes: "%" and two lower-case hexadecimal digits
// (a reader takes either case alike).

#include <cstdint>
#include <string>
#include <string_view>

namespace rf {

/// Appends "%" and the byte as two lower-case hexadecimal digits.
void AppendPercentEscaped(std::string& out, std::uint8_t byte);

/// URL escaping of a text's UTF-8 bytes, for address pieces and form fields: ASCII letters,
/// digits and ( ) * - . _ ~ stay, a space becomes "+", every other byte "%xx" ("Zoë 50%" gives
/// "Zo%c3%ab+50%25").
std::string UrlEscape(std::string_view text);

}  // namespace rf
