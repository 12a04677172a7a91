#include "game/audiofx/BGMStarter.h"

#include "engine/core/scene/FieldTraits.h"
#include "game/audiofx/AudioManager.h"
#include "game/common/DelayInvoke.h"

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
    if (delay > 0.0f) {
        // The fields are read when the wait is over, so a scene may change them meanwhile; the
        // wait ends with this component.
        DelayInvoke::Run(rf::Ref<rf::Component>(*this), delay,
                         [this] { AudioManager::PlayBGM(bgmClip, volume); });
    } else {
        AudioManager::PlayBGM(bgmClip, volume);
    }
}

}  // namespace ringfall
