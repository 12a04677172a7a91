#pragma once
// A headless engine with a loopback dreamlo service, its settings in the data folder, a wall
// clock the test moves, and a scene with the dreamlo platform and its board.

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "DreamloTestServer.h"
#include "game/social/SocialPlatformCenter.h"
#include "game/social/dreamlo/DreamloSocialPlatform.h"
#include "support/TestEngine.h"

namespace ringfall::test {

class SocialFixture : public ::testing::Test {
protected:
    SocialFixture() {
        SocialPlatformCenter::ResetState();
        rf::WallClock::Set([this] { return now_; });
        WriteDreamloSettings(t.DataDir(), server.BaseUrl());
    }
    ~SocialFixture() override { SocialPlatformCenter::ResetState(); }

    /// Loads a scene with the platform object: the platform and a board "Main" titled "Top".
    DreamloSocialPlatform& LoadPlatform() {
        t.LoadScene(R"({"objects":[{"name":"DreamloPlatform","components":[
            {"type":"DreamloSocialPlatform"},
            {"type":"DreamloLeaderBoard","board":"Main","leaderboardName":"Top"}]}]})");
        t.Step();  // the first frame registers the boards and the identity
        return *DreamloSocialPlatform::Instance();
    }
    DreamloLeaderBoard& Board() {
        return *DreamloSocialPlatform::Instance()->FindBoard(DreamloTestServer::kPublicCode);
    }

    /// Moves the wall clock (the rate guard's clock).
    void Advance(double seconds) {
        now_ += std::chrono::duration_cast<std::chrono::system_clock::duration>(
            std::chrono::duration<double>(seconds));
    }
    /// Steps frames, pacing them a little, until pred holds; false after ten seconds of real
    /// time (a guard against a hang, not a timing check).
    bool StepUntil(const std::function<bool()>& pred) {
        auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!pred()) {
            if (std::chrono::steady_clock::now() > giveUp) return false;
            t.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    DreamloTestServer server;
    rf::test::TestEngine t;

private:
    std::chrono::system_clock::time_point now_ =
        std::chrono::system_clock::from_time_t(1'700'000'000);
};

}  // namespace ringfall::test
