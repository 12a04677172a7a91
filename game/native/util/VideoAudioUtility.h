#pragma once
// Muting a video player's sound, track by track.

namespace rf {
class VideoPlayer;
}

namespace ringfall {

/// Mutes and unmutes the enabled audio tracks of a video player.
class VideoAudioUtility {
public:
    /// Sets the direct-output mute of every enabled track below the player's controlled count.
    static void SetMute(rf::VideoPlayer& player, bool mute);
    /// False as soon as one enabled track is unmuted; true otherwise, also with no tracks. A
    /// track that cannot be read is logged as an exception and skipped.
    static bool IsMuted(const rf::VideoPlayer& player);
};

}  // namespace ringfall
