#pragma once
// JSON through nlohmann-json, with checked accessors for outside input.

#include <nlohmann/json.hpp>

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/core/Result.h"

namespace rf {

using Json = nlohmann::json;

/// Thrown by the checked accessors when a value is missing or of the wrong kind.
class JsonError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Checked reads: a wrong kind is an error, never a silent conversion.
namespace json {

/// The deepest nesting of arrays and objects a parsed text may have. Code that walks a tree
/// recurses once per level, so a deeper text from outside would overflow the stack.
inline constexpr int kMaxDepth = 256;
/// The failure of TryParse for a text that is no JSON.
inline constexpr std::string_view kMalformedJson = "malformed JSON";

/// The nesting depth of a text's arrays and objects (brackets inside strings do not count).
int NestingDepth(std::string_view text);
/// The error for a text nested deeper than kMaxDepth, or empty when it is not.
std::string DepthError(std::string_view text, std::string_view what = "JSON");

/// Parses a text; throws JsonError with the parser's message on malformed input or on a text
/// nested deeper than kMaxDepth.
Json Parse(std::string_view text, std::string_view what = "JSON");
/// Parses a text from outside; a failure on malformed input ("malformed JSON") or on a text
/// nested deeper than kMaxDepth.
Result<Json> TryParse(std::string_view text);

/// A boolean (true/false only).
bool AsBool(const Json& v, std::string_view what);
/// A whole number that fits 32 bits.
int AsInt(const Json& v, std::string_view what);
/// A whole number that fits 64 bits.
long long AsInt64(const Json& v, std::string_view what);
/// Any number, as a float.
float AsFloat(const Json& v, std::string_view what);
/// Any number, as a double.
double AsDouble(const Json& v, std::string_view what);
/// A string.
std::string AsString(const Json& v, std::string_view what);

/// The number to write for a float: the double of the float's shortest text, so 0.1f is written
/// 0.1 and not 0.10000000149011612. A value that is not finite comes back unchanged.
double FloatNumber(float v);

/// The member of an object, or nullptr when absent (throws when v is not an object).
const Json* Find(const Json& v, std::string_view key, std::string_view what);
/// A member's value of a given kind, or a default when the member is absent or null.
int IntOr(const Json& v, std::string_view key, int fallback);
float FloatOr(const Json& v, std::string_view key, float fallback);
bool BoolOr(const Json& v, std::string_view key, bool fallback);
std::string StringOr(const Json& v, std::string_view key, std::string fallback);

}  // namespace json
}  // namespace rf
