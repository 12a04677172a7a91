#pragma once
// Pointer-over-interface tests asked of any component.

namespace rf {
class Component;
}

namespace ringfall {

/// Pointer-over-interface tests on any component (it is not used).
class PointerOverUIExtensions {
public:
    /// Whether an interface element lies under the mouse position (TouchSample::IsPointerOverUI).
    static bool IsPointerOverUI(const rf::Component& component);
    /// Whether an interface element lies under the first touch; false without touches
    /// (TouchSample::IsTouchOverUI).
    static bool IsTouchOverUI(const rf::Component& component);
};

}  // namespace ringfall
