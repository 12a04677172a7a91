/*
 * Reports that no haptics are in use, so callers must handle null.
 */
#include "game/audiofx/PlatformAccess.h"

namespace ringfall {

rf::Haptics* PlatformHaptics() {
    return nullptr;
}

}  // namespace ringfall
