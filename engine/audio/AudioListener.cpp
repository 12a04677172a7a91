/*
 * Forwards the static master volume to the running engine's mixer; the component holds no state,
 * and without an audio system reads give 1 and writes are dropped.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/scene/FieldTraits.h"

namespace rf {

RF_COMPONENT(AudioListener) {}

float AudioListener::Volume() {
    AudioSystem* system = AudioSystem::Current();
    return system != nullptr ? system->GetMixer().MasterVolume() : 1.0f;
}

void AudioListener::SetVolume(float volume) {
    if (AudioSystem* system = AudioSystem::Current()) system->GetMixer().SetMasterVolume(volume);
}

}  // namespace rf
