/*
 * Parses JSON text and reads typed values from it, with errors that name the thing being read.
 * Both parse functions measure nesting before the parser runs; Parse throws JsonError, while
 * TryParse returns a failed Result. The As functions check the type strictly and throw on a
 * mismatch, and the Or functions combine Find with them to supply a fallback.
 */
#include "engine/core/Json.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace rf::json {
namespace {
[[noreturn]] void Fail(std::string_view what, std::string_view expected, const Json& v) {
    throw JsonError(fmt::format("{}: expected {}, found {}", what, expected, v.type_name()));
}
}  // namespace

// Scans without parsing, so malformed text is fine: bracket kinds are not matched and surplus
// closers are ignored. The text {"a":[1]} gives 2, and brackets inside strings do not count.
int NestingDepth(std::string_view text) {
    int depth = 0;
    int deepest = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // Skips the escaped character, so that \" does not end the string.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return deepest;
}

std::string DepthError(std::string_view text, std::string_view what) {
    if (NestingDepth(text) <= kMaxDepth) return {};
    return fmt::format("{}: nested deeper than {} levels", what, kMaxDepth);
}

Json Parse(std::string_view text, std::string_view what) {
    if (std::string deep = DepthError(text, what); !deep.empty()) throw JsonError(deep);
    try {
        return Json::parse(text.begin(), text.end());
    } catch (const Json::parse_error& e) {
        throw JsonError(fmt::format("{}: malformed JSON: {}", what, e.what()));
    }
}

Result<Json> TryParse(std::string_view text) {
    // Qualified because the file's own Fail, which throws, would otherwise be found first.
    if (std::string deep = DepthError(text); !deep.empty()) return rf::Fail(std::move(deep));
    // The final false turns exceptions off, so bad text comes back as a discarded value.
    Json v = Json::parse(text.begin(), text.end(), nullptr, false);
    if (v.is_discarded()) return rf::Fail(std::string(kMalformedJson));
    return v;
}

bool AsBool(const Json& v, std::string_view what) {
    if (!v.is_boolean()) Fail(what, "a boolean", v);
    return v.get<bool>();
}

long long AsInt64(const Json& v, std::string_view what) {
    // Must come first: is_number_integer is also true for unsigned values, and a number above the
    // signed maximum would wrap to a negative one.
    if (v.is_number_unsigned()) {
        auto u = v.get<unsigned long long>();
        if (u > (unsigned long long)std::numeric_limits<long long>::max())
            Fail(what, "a 64-bit integer", v);
        return (long long)u;
    }
    if (v.is_number_integer()) return v.get<long long>();
    if (v.is_number_float()) {
        double d = v.get<double>();
        // Accepts whole floats, so 3.0 gives 3 while 3.5 is refused. The limit lies just under
        // 2^63, which keeps the cast defined and rejects infinity; NaN fails the floor comparison.
        if (std::floor(d) == d && std::fabs(d) < 9.2e18) return (long long)d;
    }
    Fail(what, "an integer", v);
}

int AsInt(const Json& v, std::string_view what) {
    long long x = AsInt64(v, what);
    if (x < std::numeric_limits<int>::min() || x > std::numeric_limits<int>::max())
        throw JsonError(fmt::format("{}: {} does not fit a 32-bit integer", what, x));
    return int(x);
}

double FloatNumber(float v) {
    if (!std::isfinite(v)) return v;
    char text[32];
    auto [end, ec] = std::to_chars(text, text + sizeof text, v);
    if (ec != std::errc()) return v;
    double out = v;
    std::from_chars(text, end, out);  // not strtod: the C locale's decimal point may differ
    return out;
}

double AsDouble(const Json& v, std::string_view what) {
    if (!v.is_number()) Fail(what, "a number", v);
    return v.get<double>();
}

float AsFloat(const Json& v, std::string_view what) {
    return float(AsDouble(v, what));
}

std::string AsString(const Json& v, std::string_view what) {
    if (!v.is_string()) Fail(what, "a string", v);
    return v.get<std::string>();
}

// The pointer refers into v, so it is usable only while v lives and is not modified. A missing key
// gives nullptr, but a v that is no object throws.
const Json* Find(const Json& v, std::string_view key, std::string_view what) {
    if (!v.is_object()) Fail(what, "an object", v);
    auto it = v.find(key);
    return it == v.end() ? nullptr : &*it;
}

// A missing key and an explicit null both give the fallback; a present value of the wrong type
// throws. With fallback 5, {"n":null} gives 5 and {"n":"7"} is an error naming n.
int IntOr(const Json& v, std::string_view key, int fallback) {
    const Json* m = Find(v, key, key);
    return (m && !m->is_null()) ? AsInt(*m, key) : fallback;
}
float FloatOr(const Json& v, std::string_view key, float fallback) {
    const Json* m = Find(v, key, key);
    return (m && !m->is_null()) ? AsFloat(*m, key) : fallback;
}
bool BoolOr(const Json& v, std::string_view key, bool fallback) {
    const Json* m = Find(v, key, key);
    return (m && !m->is_null()) ? AsBool(*m, key) : fallback;
}
std::string StringOr(const Json& v, std::string_view key, std::string fallback) {
    const Json* m = Find(v, key, key);
    return (m && !m->is_null()) ? AsString(*m, key) : fallback;
}

}  // namespace rf::json
