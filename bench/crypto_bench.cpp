// Costs of the crypto and regex layers: SHA-256 of 1 MiB (printed beside the openssl command
// line's own figure for the same buffer), a cached pattern on a 100-character text, the
// validators on hostile 64 KiB texts, and password hashes at the default and the largest
// iteration count.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>

#include "engine/crypto/Digest.h"
#include "engine/crypto/Pbkdf2.h"
#include "engine/regex/Regex.h"
#include "game/native/util/PasswordHasher.h"
#include "game/social/names/RegexValidator.h"

namespace {

constexpr std::size_t kMiB = 1 << 20;

const rf::Bytes& OneMiB() {
    static const rf::Bytes bytes = [] {
        rf::Bytes b(kMiB);
        for (std::size_t i = 0; i < b.size(); ++i) b[i] = static_cast<std::uint8_t>(i * 131 + 7);
        return b;
    }();
    return bytes;
}

void BM_Sha256_1MiB(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(rf::Digest::Of(rf::DigestKind::Sha256, OneMiB()));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kMiB));
}
BENCHMARK(BM_Sha256_1MiB)->Unit(benchmark::kMicrosecond);

// A 100-character text: the e-mail pattern searches it, the user-name pattern validates it.
const std::string kText100 =
    "Write to ann.lee+games@mail.example.com or call 555-0100 before the tournament starts! ok";

void BM_RegexIsMatch_Email100(benchmark::State& state) {
    const std::string text = kText100 + std::string(100 - kText100.size(), '.');
    for (auto _ : state)
        benchmark::DoNotOptimize(
            ringfall::RegexValidator::IsMatch(text, ringfall::RegexValidator::PATTERN_EMAIL));
}
BENCHMARK(BM_RegexIsMatch_Email100);

void BM_RegexIsFullMatch_UserName100(benchmark::State& state) {
    const std::string text = "a" + std::string(99, 'b');  // too long: the class runs to its end
    for (auto _ : state)
        benchmark::DoNotOptimize(ringfall::RegexValidator::IsFullMatch(
            text, ringfall::RegexValidator::PATTERN_USERNAME));
}
BENCHMARK(BM_RegexIsFullMatch_UserName100);

// Every validator pattern searched over 64 KiB texts that almost match everywhere (a search
// tries every start position): the slowest single search of each round, in ms (target: 50).
void BM_RegexIsMatch_Validators64KiBWorst(benchmark::State& state) {
    using V = ringfall::RegexValidator;
    const std::string_view patterns[] = {V::PATTERN_CHINESE,
                                         V::PATTERN_HTML,
                                         V::PATTERN_EMAIL,
                                         V::PATTERN_URL,
                                         V::PATTERN_ACCOUNT_ID,
                                         V::PATTERN_USERNAME,
                                         V::PATTERN_PASSWORD_HASH,
                                         V::PATTERN_PASSWORD,
                                         V::PATTERN_PHONE_NO,
                                         V::PATTERN_CHINESE_PHONE,
                                         V::PATTERN_QQ,
                                         V::PATTERN_CHINESE_POST_CODE,
                                         V::PATTERN_CHINESE_ID_CARD,
                                         V::PATTERN_CHINESE_IP_ADDRESS,
                                         V::PATTERN_VERIFY_CODE};
    constexpr std::size_t kSize = rf::Regex::kMaxInputBytes;
    auto repeat = [](std::string_view piece, std::string_view tail) {
        std::string text;
        while (text.size() + piece.size() + tail.size() <= kSize) text += piece;
        return text + std::string(tail);
    };
    const std::string texts[] = {
        repeat("1", "."),        repeat("a", "."),     repeat("a", "@"),
        repeat("aaaaaaa.", "@"), repeat("1.1.", "x"),  repeat("<", "<a>x</b>"),
        repeat("<a>", "</b>"),   repeat("<a ", " />"), repeat("1", "-1"),
        repeat("a@", "."),       repeat("x", "://"),   repeat("1-", "x"),
    };
    double worst = 0;
    for (auto _ : state) {
        worst = 0;
        for (std::string_view pattern : patterns)
            for (const std::string& text : texts) {
                const auto start = std::chrono::steady_clock::now();
                benchmark::DoNotOptimize(V::IsMatch(text, pattern));
                worst = std::max(worst, std::chrono::duration<double, std::milli>(
                                            std::chrono::steady_clock::now() - start)
                                            .count());
            }
    }
    state.counters["worst_ms"] = worst;
}
BENCHMARK(BM_RegexIsMatch_Validators64KiBWorst)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_Pbkdf2Sha1_DefaultCount(benchmark::State& state) {
    const rf::Bytes salt(ringfall::PasswordHasher::SALT_BYTE_SIZE, 0x5A);
    for (auto _ : state)
        benchmark::DoNotOptimize(rf::Pbkdf2Hmac(rf::DigestKind::Sha1, rf::AsBytes("correct horse"),
                                                salt, ringfall::PasswordHasher::PBKDF2_ITERATIONS,
                                                ringfall::PasswordHasher::HASH_BYTE_SIZE));
}
BENCHMARK(BM_Pbkdf2Sha1_DefaultCount)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_VerifyPassword_DefaultCount(benchmark::State& state) {
    const std::string stored = ringfall::PasswordHasher::HashPassword("correct horse");
    for (auto _ : state)
        benchmark::DoNotOptimize(ringfall::PasswordHasher::VerifyPassword("correct horse", stored));
}
BENCHMARK(BM_VerifyPassword_DefaultCount)->Unit(benchmark::kMillisecond)->Iterations(5);

// The dearest stored text a verification accepts to work on: the most iterations and the
// longest hash allowed (a longer hash is refused before any work).
void BM_VerifyPassword_DearestStoredText(benchmark::State& state) {
    using ringfall::PasswordHasher;
    const std::string stored = std::to_string(PasswordHasher::kMaxIterations) +
                               ":AQIDBAUGBwgJCgsMDQ4PEBESExQVFhcY:FfgjfiScPDcJowzLaZu0wtQZO7TX1x6c";
    for (auto _ : state)
        benchmark::DoNotOptimize(PasswordHasher::VerifyPassword("correct horse", stored));
}
BENCHMARK(BM_VerifyPassword_DearestStoredText)->Unit(benchmark::kMillisecond)->Iterations(1);

// Our SHA-256 throughput over about two seconds, in MB/s (10^6 bytes).
double OurSha256MegabytesPerSecond() {
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    std::size_t rounds = 0;
    while (Clock::now() - start < std::chrono::seconds(2)) {
        benchmark::DoNotOptimize(rf::Digest::Of(rf::DigestKind::Sha256, OneMiB()));
        ++rounds;
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    return static_cast<double>(rounds * kMiB) / seconds / 1e6;
}

// The openssl command line's figure for the same buffer size, in MB/s; 0 when it cannot run.
double OpensslSha256MegabytesPerSecond() {
    FILE* pipe = popen("openssl speed -evp sha256 -bytes 1048576 -seconds 2 2>/dev/null", "r");
    if (!pipe) return 0;
    char line[512];
    double kilobytesPerSecond = 0;
    while (std::fgets(line, sizeof line, pipe)) {
        // The result line: "sha256   <n>k" in thousands of bytes per second.
        if (std::sscanf(line, "sha256 %lfk", &kilobytesPerSecond) == 1) continue;
    }
    pclose(pipe);
    return kilobytesPerSecond / 1000.0;
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const double ours = OurSha256MegabytesPerSecond();
    const double reference = OpensslSha256MegabytesPerSecond();
    std::printf("SHA-256 of 1 MiB: engine %.1f MB/s, openssl speed -evp sha256 %.1f MB/s", ours,
                reference);
    if (reference > 0) std::printf(" (engine at %.1f %%)", 100.0 * ours / reference);
    std::printf("\n");
    return 0;
}
