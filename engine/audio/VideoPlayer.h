#pragma once
// A stand-in video player: the game plays no video, so this holds only what code that mutes a
// player's sound needs, the player's audio tracks with their enabled and direct-output mute
// flags. It decodes and shows nothing.

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"

namespace rf {

/// The audio tracks of a (silent, frameless) video player.
class VideoPlayer : public Component {
public:
    /// Most audio tracks a player controls.
    static constexpr int kMaxAudioTracks = 64;

    /// Number of audio tracks the player controls.
    int ControlledAudioTrackCount() const { return static_cast<int>(tracks_.size()); }
    /// Sets the number of controlled tracks (clamped to 0..kMaxAudioTracks); new tracks are
    /// enabled and not muted, tracks past the count are dropped.
    void SetControlledAudioTrackCount(int count);

    /// Whether the track plays. Throws std::out_of_range for an index past the count.
    bool IsAudioTrackEnabled(int track) const { return At(track).enabled; }
    /// Enables or disables the track. Throws std::out_of_range for an index past the count.
    void EnableAudioTrack(int track, bool enabled) { At(track).enabled = enabled; }
    /// Whether the track's direct output is muted. Throws std::out_of_range as above.
    bool GetDirectAudioMute(int track) const { return At(track).muted; }
    /// Mutes or unmutes the track's direct output. Throws std::out_of_range as above.
    void SetDirectAudioMute(int track, bool mute) { At(track).muted = mute; }

private:
    struct Track {
        bool enabled = true;
        bool muted = false;
    };
    const Track& At(int track) const;
    Track& At(int track);

    std::vector<Track> tracks_;
};

}  // namespace rf
