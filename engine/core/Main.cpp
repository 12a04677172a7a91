/*
 * Turns the process arguments into an engine configuration and runs the engine with it. RunMain
 * drops the program name, has the rest parsed, and either prints the resulting message and stops
 * or constructs, boots and runs the engine. Parsing itself prints nothing: help and errors travel
 * back in the CommandLine. The exit status is 0 for help, 2 for a bad command line or
 * configuration, 1 for a failed boot or another exception, and otherwise what the engine's run
 * returns.
 */
#include "engine/core/Main.h"

#include <cstdio>
#include <cstdlib>

#include "engine/core/GameIdentity.h"
#include "engine/core/Log.h"

namespace rf {

std::string UsageText() {
    return "Usage: " + Game().name +
           " [options]\n"
           "  --headless          run without a window, with null render and audio devices\n"
           "  --frames N          quit after N frames\n"
           "  --fixed-dt S        use a fixed frame time of S seconds\n"
           "  --seed N            seed the random source\n"
           "  --data-dir DIR      keep preferences and files in DIR (also " +
           Game().dataDirVariable +
           ")\n"
           "  --cache-dir DIR     keep downloaded files in DIR (also " +
           Game().cacheDirVariable +
           ")\n"
           "  --assets DIR        read assets from DIR\n"
           "  --scene NAME        start the scene NAME instead of the first of the build list\n"
           "  --log-file FILE     append the log to FILE\n"
           "  --screenshot FILE   write the last frame to FILE as PNG\n"
           "  --input FILE        play back scripted input from FILE\n"
           "  --width W --height H  window or headless screen size in pixels (720x1280; a window\n"
           "                      without them takes the largest of that shape the display holds)\n"
           "  --fullscreen        start fullscreen (F11 or Alt+Enter toggles)\n"
           "  --gizmos            draw the debug gizmo layer\n"
           "  --set KEY=VALUE     a setting for an engine system\n"
           "  --help              show this text\n";
}

namespace {
// The error message for --fixed-dt spells this limit out as text, so change both together.
constexpr double kMinFixedFrameTime = 0.0001;

// Accepts a decimal number only if it fills the whole text: "12x" stops at the x and "abc" at its
// first letter, so both fail. Overflow is seen through errno, which must be cleared first because
// strtoll does not reset it. The output is written on success only.
bool ParseInt64(const std::string& s, long long& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    errno = 0;
    long long v = std::strtoll(s.c_str(), &end, 10);
    if (errno || *end) return false;
    out = v;
    return true;
}
// ", not 'VALUE'" for a message about a value that was given.
std::string Given(const std::string& value) {
    // Empty when the value was missing or blank, so "--frames" at the end of the line gives a
    // message without a "not" part, while "--frames x" adds ", not 'x'".
    return value.empty() ? std::string() : ", not '" + value + "'";
}
// Follows the same rules as ParseInt64, but strtod also takes forms such as "1e-3" and "nan", so
// callers must check the range themselves.
bool ParseDouble(const std::string& s, double& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    errno = 0;
    double v = std::strtod(s.c_str(), &end);
    if (errno || *end) return false;
    out = v;
    return true;
}
}  // namespace

// Reads flags from left to right and stops at the first error or --help. A repeated flag
// overwrites its earlier value. The check on flags that exclude each other comes after the loop,
// so their order on the line does not matter.
CommandLine ParseCommandLine(const std::vector<std::string>& args) {
    CommandLine cl;
    // Marks the result as failed and returns a copy of it. The message quotes user input, hence
    // the escaping; it has no final newline, which RunMain adds.
    auto fail = [&](std::string msg) {
        cl.exitNow = true;
        cl.exitStatus = 2;
        cl.message = Game().name + ": " + Log::Escaped(msg) + "\n(see " + Game().name + " --help)";
        return cl;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument whatever it looks like, which lets "--seed -5" work. Advancing i
        // here keeps the loop from reading the value as a flag of its own.
        auto value = [&](std::string& out) -> bool {
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            // The status stays 0, which is how RunMain tells help from an error.
            cl.exitNow = true;
            cl.message = UsageText();
            return cl;
        } else if (a == "--headless") {
            cl.config.headless = true;
        } else if (a == "--fullscreen") {
            cl.config.fullscreen = true;
        } else if (a == "--gizmos") {
            cl.config.gizmos = true;
        } else if (a == "--frames") {
            // Read only after ParseInt64 has succeeded, since the conditions short-circuit; keep
            // the parse ahead of the comparison.
            long long n;
            if (!value(v) || !ParseInt64(v, n) || n < 0)
                return fail("--frames needs a whole number of frames, 0 or more" + Given(v));
            cl.config.frames = n;
        } else if (a == "--fixed-dt") {
            // The range test is a negated "inside" test so that NaN, for which every comparison is
            // false, is refused too.
            double d;
            // Below a tenth of a millisecond the frame time rounds away in the clocks' floats
            // and game time would stand still.
            if (!value(v) || !ParseDouble(v, d) || !(d >= kMinFixedFrameTime && d <= 1))
                return fail("--fixed-dt needs seconds between 0.0001 and 1" + Given(v));
            cl.config.fixedFrameTime = d;
        } else if (a == "--seed") {
            long long n;
            if (!value(v) || !ParseInt64(v, n))
                return fail("--seed needs a whole number" + Given(v));
            // Negative seeds are allowed and wrap: -1 becomes 18446744073709551615.
            cl.config.seed = std::uint64_t(n);
        } else if (a == "--width" || a == "--height") {
            long long n;
            // The bounds check comes before the narrowing to int below, so the cast cannot lose
            // digits.
            if (!value(v) || !ParseInt64(v, n) || n < 16 || n > 8192)
                return fail(a + " needs a size in pixels (16 to 8192)" + Given(v));
            (a == "--width" ? cl.config.width : cl.config.height) = int(n);
            // Either flag alone sets this; the other dimension then keeps its configured value.
            cl.config.sizeGiven = true;
        } else if (a == "--data-dir") {
            // The value goes straight into the configuration, even an empty one, but then the
            // result is marked to exit and RunMain does not use the configuration.
            if (!value(cl.config.dataDir) || cl.config.dataDir.empty())
                return fail("--data-dir needs a folder");
        } else if (a == "--cache-dir") {
            if (!value(cl.config.cacheDir) || cl.config.cacheDir.empty())
                return fail("--cache-dir needs a folder");
        } else if (a == "--assets") {
            if (!value(cl.config.assetDir) || cl.config.assetDir.empty())
                return fail("--assets needs a folder");
        } else if (a == "--scene") {
            if (!value(cl.config.scene) || cl.config.scene.empty())
                return fail("--scene needs a scene name");
        } else if (a == "--log-file") {
            if (!value(cl.config.logFile) || cl.config.logFile.empty())
                return fail("--log-file needs a file");
        } else if (a == "--screenshot") {
            if (!value(cl.config.screenshot) || cl.config.screenshot.empty())
                return fail("--screenshot needs a file");
        } else if (a == "--input") {
            if (!value(cl.config.inputFile) || cl.config.inputFile.empty())
                return fail("--input needs a file");
        } else if (a == "--set") {
            if (!value(v)) return fail("--set needs KEY=VALUE");
            // Splits at the first '=', so "a=b=c" sets "a" to "b=c". "k=" stores an empty value,
            // while "=x" is refused for its empty key.
            auto eq = v.find('=');
            if (eq == std::string::npos || eq == 0) return fail("--set needs KEY=VALUE");
            cl.config.options[v.substr(0, eq)] = v.substr(eq + 1);
        } else {
            return fail("unknown option '" + a + "'");
        }
    }
    // The null device draws nothing: a headless screenshot would be a blank image.
    if (cl.config.headless && !cl.config.screenshot.empty())
        return fail("--screenshot needs a window (it cannot be used with --headless)");
    return cl;
}

int RunMain(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    CommandLine cl = ParseCommandLine(args);
    if (cl.exitNow) {
        // Help goes to standard output, so it can be piped; errors go to standard error.
        std::fputs(cl.message.c_str(), cl.exitStatus ? stderr : stdout);
        if (cl.exitStatus) std::fputc('\n', stderr);
        return cl.exitStatus;
    }
    // Covers construction, boot and run. The engine lives inside the block, so it is already
    // destroyed when a handler prints.
    try {
        Engine engine(cl.config);
        if (!engine.Boot()) {
            std::fprintf(stderr, "%s: %s\n", Game().name.c_str(),
                         Log::Escaped(engine.Failure()).c_str());
            return 1;
        }
        int status = engine.Run();
        // A failure recorded during the run is printed but does not alter the status Run returned.
        if (!engine.Failure().empty())
            std::fprintf(stderr, "%s: %s\n", Game().name.c_str(),
                         Log::Escaped(engine.Failure()).c_str());
        return status;
    } catch (const ConfigError& e) {
        // Handled like a bad flag, with status 2 and the help hint. Keeping this handler above the
        // general one ensures that.
        std::fprintf(stderr, "%s: %s\n(see %s --help)\n", Game().name.c_str(),
                     Log::Escaped(e.what()).c_str(), Game().name.c_str());
        return 2;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", Game().name.c_str(), Log::Escaped(e.what()).c_str());
        return 1;
    }
}

}  // namespace rf
