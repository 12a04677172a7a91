#pragma once
// Colours written as text, the engine's one reader of them (materials, 3D text, interface fields
// and rich text all come here, so a text means the same colour everywhere): "#RRGGBB",
// "#RRGGBBAA", "#RGB", "#RGBA" (either letter case; a short digit d stands for dd) or a colour
// name in any letter case: aqua, black, blue, brown, clear, cyan, darkblue, fuchsia, gray, green,
// grey, lightblue, lime, magenta, maroon, navy, olive, orange, pink, purple, red, silver, teal,
// white, yellow. Nothing else is a colour (no blanks, no "#" missing).

#include <glm/vec4.hpp>

#include <string_view>

namespace rf {

/// Parses a colour text into RGBA floats 0..1; false (and `out` untouched) when it is not one.
bool ParseColorText(std::string_view text, glm::vec4& out);

}  // namespace rf
