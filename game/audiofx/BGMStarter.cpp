#include "game/audiofx/BGMStarter.h"

#include "engine/scene/FieldTraits.h"
#include "game/audiofx/AudioManager.h"

namespace ringfall {

RF_COMPONENT(BGMStarter) {
    t.Field("bgmClip", &BGMStarter::bgmClip);
    t.Field("delay", &BGMStarter::delay);
    t.Field("volume", &BGMStarter::volume);
}

void BGMStarter::Start() {
    StartBGM();
}

void BGMStarter::StartBGM(const rf::ClipPtr& clip) {
    if (clip) bgmClip = clip;
    if (!bgmClip) return;
    if (delay > 0.0f)
        StartRoutine(PlayAfterDelay(delay));
    else
        AudioManager::PlayBGM(bgmClip, volume);
}

rf::Routine BGMStarter::PlayAfterDelay(float seconds) {
    co_await rf::WaitForSeconds(seconds);
    // The fields are read when the wait is over, so a scene may change them meanwhile.
    AudioManager::PlayBGM(bgmClip, volume);
}

}  // namespace ringfall
