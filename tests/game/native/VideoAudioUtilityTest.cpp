/*
 * Checks that muting a video player's direct audio reaches the enabled tracks only, and that a
 * player counts as muted once its enabled tracks are all muted, which includes a player with no
 * tracks.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/audio/VideoPlayer.h"
#include "engine/core/GameObject.h"
#include "game/native/util/VideoAudioUtility.h"
#include "support/TestEngine.h"

namespace ringfall {

TEST(VideoAudioUtility, MuteTouchesOnlyEnabledTracks) {
    rf::test::TestEngine test;
    rf::VideoPlayer& player = rf::GameObject::Create("Video").AddComponent<rf::VideoPlayer>();
    EXPECT_TRUE(VideoAudioUtility::IsMuted(player));  // no tracks
    VideoAudioUtility::SetMute(player, true);         // does nothing
    player.SetControlledAudioTrackCount(3);
    // With track 1 disabled, tracks 0 and 2 alone decide IsMuted, so it can turn true below while
    // track 1 stays unmuted.
    player.EnableAudioTrack(1, false);
    EXPECT_FALSE(VideoAudioUtility::IsMuted(player));
    VideoAudioUtility::SetMute(player, true);
    EXPECT_TRUE(player.GetDirectAudioMute(0));
    EXPECT_FALSE(player.GetDirectAudioMute(1));  // disabled: left alone
    EXPECT_TRUE(player.GetDirectAudioMute(2));
    EXPECT_TRUE(VideoAudioUtility::IsMuted(player));
    VideoAudioUtility::SetMute(player, false);
    EXPECT_FALSE(VideoAudioUtility::IsMuted(player));
    EXPECT_THROW(player.GetDirectAudioMute(3), std::out_of_range);
}

}  // namespace ringfall
