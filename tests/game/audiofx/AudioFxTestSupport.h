#pragma once
// A headless engine with a preferences file, recording haptics and fresh audio switches.

#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Core.h"
#include "engine/platform/Haptics.h"
#include "engine/storage/Prefs.h"
#include "game/audiofx/AudioManager.h"
#include "support/TestEngine.h"

namespace ringfall::test {

/// Each test starts as a fresh install: an empty preferences file and nothing cached.
class AudioFxTest : public ::testing::Test {
protected:
    void SetUp() override {
        AudioManager::ForgetCachedSwitches();
        AudioManager::UseHaptics(&haptics);
    }
    void TearDown() override {
        AudioManager::UseHaptics(nullptr);
        AudioManager::ForgetCachedSwitches();
    }

    /// A clip of the game's sounds.
    static rf::ClipPtr Clip(const char* name) {
        return rf::Assets::Load<rf::AudioClip>(std::string("sounds/") + name);
    }
    /// The manager's music source.
    static rf::AudioSource& Music() { return AudioManager::Instance()->GetBgmSource(); }
    /// Number of effect sources in the pool.
    static std::size_t PoolSize() { return AudioManager::Instance()->EffectSources().size(); }
    /// An effect source of the pool.
    static rf::AudioSource& Pooled(std::size_t i) {
        return *AudioManager::Instance()->EffectSources().at(i);
    }

    rf::TemporaryPrefs prefs;
    rf::RecordingHaptics haptics;
    rf::test::TestEngine t;
};

}  // namespace ringfall::test
