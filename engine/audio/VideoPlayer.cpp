/*
 * Keeps a list of audio-track flags, where the per-track getters and setters go through one bounds
 * check in At.
 */
#include "engine/audio/VideoPlayer.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/core/scene/FieldTraits.h"

namespace rf {

RF_COMPONENT(VideoPlayer) {}

void VideoPlayer::SetControlledAudioTrackCount(int count) {
    tracks_.resize(static_cast<std::size_t>(std::clamp(count, 0, kMaxAudioTracks)));
}

const VideoPlayer::Track& VideoPlayer::At(int track) const {
    if (track < 0 || track >= ControlledAudioTrackCount())
        throw std::out_of_range("VideoPlayer: no audio track " + std::to_string(track));
    return tracks_[static_cast<std::size_t>(track)];
}

VideoPlayer::Track& VideoPlayer::At(int track) {
    // Reuses the const lookup and its check; casting const away is valid because this object is
    // not const.
    return const_cast<Track&>(static_cast<const VideoPlayer&>(*this).At(track));
}

}  // namespace rf
