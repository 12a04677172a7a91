#pragma once
// A headless engine (data and cache folders of its own) with the loopback web server.

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

#include "engine/core/CacheFolder.h"
#include "support/TestEngine.h"
#include "support/WebTestServer.h"

namespace ringfall::test {

class FilesFixture : public ::testing::Test {
protected:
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
    static std::string ReadFile(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }
    static void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }
    std::filesystem::path Data() const { return t.DataDir(); }
    static std::filesystem::path Cache() { return rf::CacheFolder::Path(); }
    static std::string Payload() { return rf::test::Payload(rf::test::WebTestServer::kFileSize); }

    rf::test::WebTestServer server;
    rf::test::TestEngine t;
};

}  // namespace ringfall::test
