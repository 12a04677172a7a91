#pragma once
// A headless engine with its preferences file, recording haptics and fresh audio switches.

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Core.h"
#include "engine/platform/PlatformSystem.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/StorageSystem.h"
#include "game/audiofx/AudioManager.h"
#include "support/TestEngine.h"

namespace ringfall::test {

/// Each test starts as a fresh install: an empty preferences file, nothing cached, and haptics
/// that record what they are asked.
class AudioFxTest : public ::testing::Test {
protected:
    void SetUp() override { AudioManager::ForgetCachedSwitches(); }
    void TearDown() override { AudioManager::ForgetCachedSwitches(); }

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

    /// Closes and reopens the preferences file, as the next run of the game would.
    void ReopenPrefs() {
        rf::PrefsStore& store = t.engine().GetSystem<rf::StorageSystem>()->Store();
        const std::filesystem::path file = store.FilePath();
        store.Close();
        store.Open(file);
    }

    rf::test::TestEngine t;
    rf::RecordingHaptics& haptics = rf::PlatformSystem::Get().UseRecorders().haptics;
};

}  // namespace ringfall::test
