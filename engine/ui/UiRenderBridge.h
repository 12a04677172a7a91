#pragma once
// Hands the interface's triangles to the render module's interface pass.

#include "engine/ui/UiDraw.h"

namespace rf {

/// Draws the list over the frame's 3D view when the engine has a render system; otherwise the
/// list stays for whoever reads UiSystem::DrawList (tests, benchmarks, a headless run).
void HandToRenderer(const UiQuadList& list);

}  // namespace rf
