/*
 * Builds the error text for JSON values that do not fit, and parses texts that must hold an
 * object.
 */
#include "game/common/JsonHelper.h"

#include <fmt/format.h>

namespace ringfall {

namespace jsonio {
// A number is shown by its value, anything else by its type: "$.code: expected a string, found 7".
void Fail(const std::string& path, std::string_view expected, const rf::Json& found) {
    throw rf::JsonError(fmt::format("{}: expected {}, found {}", path, expected,
                                    found.is_number() ? found.dump() : found.type_name()));
}
}  // namespace jsonio

rf::Json JsonHelper::ParseObject(std::string_view text) {
    rf::Json j = rf::json::Parse(text);
    if (!j.is_object()) jsonio::Fail("$", "an object", j);
    return j;
}

}  // namespace ringfall
