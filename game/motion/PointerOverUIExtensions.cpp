/*
 * Forwards both tests to TouchSample; the component argument is ignored, so the answer does not
 * depend on it.
 */
#include "game/motion/PointerOverUIExtensions.h"

#include "game/motion/TouchSample.h"

namespace ringfall {

bool PointerOverUIExtensions::IsPointerOverUI(const rf::Component&) {
    return TouchSample::IsPointerOverUI();
}

bool PointerOverUIExtensions::IsTouchOverUI(const rf::Component&) {
    return TouchSample::IsTouchOverUI();
}

}  // namespace ringfall
