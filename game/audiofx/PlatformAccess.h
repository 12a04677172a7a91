#pragma once
// The platform services the audio and effects code reaches.

#include "engine/platform/Haptics.h"

namespace ringfall {

/// The haptics of the running platform, or nullptr when none is in use.
rf::Haptics* PlatformHaptics();

}  // namespace ringfall
