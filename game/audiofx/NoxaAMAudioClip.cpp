/*
 * Exposes the clip's settings as named fields and, when asked to play on start, hands the whole
 * component to the audio manager, range and volume included.
 */
#include "game/audiofx/NoxaAMAudioClip.h"

#include "engine/core/scene/FieldTraits.h"
#include "game/audiofx/AudioManager.h"

namespace ringfall {

RF_COMPONENT(NoxaAMAudioClip) {
    t.Field("rawClip", &NoxaAMAudioClip::rawClip);
    t.Field("startTime", &NoxaAMAudioClip::startTime);
    t.Field("endTime", &NoxaAMAudioClip::endTime);
    t.Field("volume", &NoxaAMAudioClip::volume);
    t.Field("playOnStart", &NoxaAMAudioClip::playOnStart);
}

void NoxaAMAudioClip::Start() {
    if (playOnStart) AudioManager::PlayEffect(*this);
}

}  // namespace ringfall
