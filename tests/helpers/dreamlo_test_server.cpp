// The loopback dreamlo service of the social tests as a program, for whole-program runs.
//
//   dreamlo_test_server ENV_FILE [--slow] [--seed "name|score|seconds|text"]...
//
// Serves on 127.0.0.1, writes the environment that points the game at it to ENV_FILE (lines
// NAME=value, written to a temporary file and renamed, so a reader sees all or nothing), and
// serves until it is sent SIGTERM or SIGINT. Each request target is printed on its own line.

#include <signal.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "game/social/DreamloTestServer.h"
#include "game/social/dreamlo/DreamloSettings.h"

namespace {

volatile sig_atomic_t stopping = 0;

void Stop(int) {
    stopping = 1;
}

bool ParseEntry(const std::string& text, ringfall::test::DreamloServerEntry& out) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (;;) {
        std::size_t bar = text.find('|', start);
        fields.push_back(text.substr(start, bar - start));
        if (bar == std::string::npos) break;
        start = bar + 1;
    }
    if (fields.size() != 4) return false;
    try {
        out = {fields[0], std::stoi(fields[1]), std::stoi(fields[2]), fields[3]};
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    using ringfall::test::DreamloTestServer;
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s ENV_FILE [--slow] [--seed name|score|seconds|text]...\n",
                     argv[0]);
        return 2;
    }
    const std::string envFile = argv[1];
    ringfall::test::DreamloFaults faults;
    std::vector<ringfall::test::DreamloServerEntry> seed;
    for (int i = 2; i < argc; ++i) {
        std::string a = argv[i];
        ringfall::test::DreamloServerEntry entry;
        if (a == "--slow") {
            faults.slow = true;
        } else if (a == "--seed" && i + 1 < argc && ParseEntry(argv[i + 1], entry)) {
            seed.push_back(entry);
            ++i;
        } else {
            std::fprintf(stderr, "dreamlo_test_server: bad argument '%s'\n", a.c_str());
            return 2;
        }
    }
    signal(SIGTERM, Stop);
    signal(SIGINT, Stop);
    DreamloTestServer server;
    if (server.Port() <= 0) {
        std::fprintf(stderr, "dreamlo_test_server: no port\n");
        return 1;
    }
    server.SetFaults(faults);
    server.Seed(seed);
    {
        const std::string partial = envFile + ".partial";
        std::ofstream out(partial);
        out << ringfall::DreamloSettings::kBaseUrlVariable << "=" << server.BaseUrl() << "\n"
            << ringfall::DreamloSettings::CodeVariable("Main", "PUBLIC") << "="
            << DreamloTestServer::kPublicCode << "\n"
            << ringfall::DreamloSettings::CodeVariable("Main", "PRIVATE") << "="
            << DreamloTestServer::kPrivateCode << "\n";
        out.close();
        std::filesystem::rename(partial, envFile);
    }
    std::size_t printed = 0;
    while (!stopping) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        auto targets = server.Targets();
        for (; printed < targets.size(); ++printed) std::printf("%s\n", targets[printed].c_str());
        std::fflush(stdout);
    }
    return 0;
}
