#include "game/native/util/VideoAudioUtility.h"

#include <exception>

#include "engine/audio/VideoPlayer.h"
#include "engine/core/Log.h"

namespace ringfall {

namespace {
constexpr std::string_view kWhere = "VideoAudioUtility.IsMuted";
}

void VideoAudioUtility::SetMute(rf::VideoPlayer& player, bool mute) {
    for (int track = 0; track < player.ControlledAudioTrackCount(); ++track) {
        if (player.IsAudioTrackEnabled(track)) player.SetDirectAudioMute(track, mute);
    }
}

bool VideoAudioUtility::IsMuted(const rf::VideoPlayer& player) {
    for (int track = 0; track < player.ControlledAudioTrackCount(); ++track) {
        try {
            if (player.IsAudioTrackEnabled(track) && !player.GetDirectAudioMute(track))
                return false;
        } catch (const std::exception& e) {
            rf::Log::Exception(kWhere, e);
        }
    }
    return true;
}

}  // namespace ringfall
