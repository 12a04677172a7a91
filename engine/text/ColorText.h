#pragma once
// Colours written as text: "#RRGGBB", "#RRGGBBAA", "#RGB", "#RGBA" or a colour name.

#include <glm/vec4.hpp>

#include <string_view>

namespace rf {

/// Parses a colour text into RGBA floats 0..1; false (and `out` untouched) when it is not one.
bool ParseColorText(std::string_view text, glm::vec4& out);

}  // namespace rf
