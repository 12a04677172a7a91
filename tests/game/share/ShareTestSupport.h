#pragma once
// A headless engine with recording platform services and analytics, and a fresh process state
// of the rate-us and share service.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Core.h"
#include "engine/platform/PlatformSystem.h"
#include "game/audiofx/AnalyticsCenter.h"
#include "game/share/RateShareHelper.h"
#include "support/TestEngine.h"

namespace ringfall::test {

/// Keeps the names of the events it receives, and how many URLs were open at each.
class EventRecorder : public AnalyticsCenter::IAnalyticsSink {
public:
    /// How many URLs were opened so far (none when unset).
    std::function<std::size_t()> openedUrls;
    std::vector<std::string> events;
    std::vector<std::size_t> urlsOpenedAt;

    void LogEvent(const std::string& name) override {
        events.push_back(name);
        urlsOpenedAt.push_back(openedUrls ? openedUrls() : 0);
    }
    void LogEvent(const std::string& name,
                  const std::vector<AnalyticsCenter::AnalyticsParameter>&) override {
        LogEvent(name);
    }
    void LogEvent(const std::string& name, const std::string&, const std::string&) override {
        LogEvent(name);
    }
    void LogEvent(const std::string& name, const std::string&, double) override { LogEvent(name); }
    void LogEvent(const std::string& name, const std::string&, std::int32_t) override {
        LogEvent(name);
    }
    void LogEvent(const std::string& name, const std::string&, std::int64_t) override {
        LogEvent(name);
    }
    /// How many times an event was received.
    int Count(const std::string& name) const {
        return int(std::count(events.begin(), events.end(), name));
    }
};

/// Screen of the tests' headless runs: small, so a PNG encodes at once.
inline constexpr int kScreenWidth = 64;
inline constexpr int kScreenHeight = 48;

inline rf::EngineConfig SmallScreen() {
    rf::EngineConfig c = rf::test::TestEngine::DefaultConfig();
    c.width = kScreenWidth;
    c.height = kScreenHeight;
    return c;
}

/// Each test starts as a new process on a fresh install.
class ShareTest : public ::testing::Test {
protected:
    void SetUp() override {
        events->openedUrls = [urls = &rec.urls] { return urls->Opened().size(); };
        RateShareHelper::ForgetProcessState();
        AnalyticsCenter::AddSink(events);
    }
    void TearDown() override {
        AnalyticsCenter::RemoveSink(events);
        RateShareHelper::ForgetProcessState();
        rf::WallClock::Set({});
    }

    /// Runs frames until pred holds, pausing a millisecond between frames so the encoding worker
    /// gets real time; false after 20 s of real time.
    bool StepUntil(const std::function<bool()>& pred) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!pred()) {
            if (std::chrono::steady_clock::now() > end) return false;
            t.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    /// The shared file's path.
    std::string SharedFile() const {
        return (std::filesystem::path(t.DataDir()) / "social_sharing_tmp.png").string();
    }

    rf::test::TestEngine t{SmallScreen()};
    rf::PlatformRecorders rec = rf::PlatformSystem::Get().UseRecorders();
    std::shared_ptr<EventRecorder> events = std::make_shared<EventRecorder>();
};

}  // namespace ringfall::test
