/*
 * Exercises services that engine code leans on: logging, random numbers, dates and clocks,
 * results, JSON access, the command line and the engine's start-up checks. Most tests run a table
 * of cases through one loop and name the failing row in the output. The log, the random generator,
 * the wall clock and the TZ variable are state of the whole process, so tests that depend on them
 * capture, seed or restore them. The configuration tests go furthest and construct a real engine,
 * which either refuses its settings by throwing or starts and is stepped.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>

#include "engine/core/Main.h"
#include "engine/core/Result.h"
#include "support/TestEngine.h"

using namespace rf;

TEST(LogTest, CompositeFormatsAndCapture) {
    LogCapture cap;
    Log::Info("Preloaded:{0}/{1}", 2, 4);
    Log::Warning("Preload Entry({0}):NotFound,ResPath:{1}", 3, "Missing/Path");
    // A brace without a number and a closing brace is no placeholder, so the text comes out
    // unchanged.
    Log::Error("odd {format");
    EXPECT_EQ(cap.Lines(), (std::vector<std::string>{
                               "Preloaded:2/4", "Preload Entry(3):NotFound,ResPath:Missing/Path",
                               "odd {format"}));
    // The error logged after the warning is not counted, so the argument picks one exact level and
    // is not a minimum severity.
    EXPECT_EQ(cap.Lines(LogLevel::Warning).size(), 1u);
}

TEST(LogTest, ControlCharactersAreEscapedWhereLinesAreWritten) {
    const std::string dir = test::MakeTempDir();
    const std::string file = dir + "/log.txt";
    ASSERT_TRUE(Log::OpenFile(file));
    LogCapture cap;
    // A server's charset label, a scene name and a message with a line of its own inside.
    Log::Warning("charset \"{0}\" not known", "utf-8\x1b[2J\a");
    Log::Error("Scene '{0}' is not in the build list", "Map\x7f\x01\xc2\x9b");
    // The newline must reach the file as a backslash and an n, or the rest of the message would
    // read as a separate error line. The tab and the two bytes of the accented letter are kept.
    Log::Info("one\n[Error] forged\r\tkept, caf\xc3\xa9");
    // The file is closed before it is read back, so the comparison does not depend on when lines
    // are flushed.
    Log::CloseFile();
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "[Warning] charset \"utf-8\\x1b[2J\\x07\" not known",
                         "[Error] Scene 'Map\\x7f\\x01\\u009b' is not in the build list",
                         "[Info] one\\n[Error] forged\\r\tkept, caf\xc3\xa9"}));
    // Sinks inside the process get the text as it was made.
    EXPECT_EQ(cap.Lines().back(), "one\n[Error] forged\r\tkept, caf\xc3\xa9");
    test::RemoveTree(dir);
}

TEST(RandomTest, SeededDrawsRepeatAndStayInRange) {
    Random::Seed(42);
    std::vector<int> first;
    for (int i = 0; i < 50; ++i) first.push_back(Random::Range(0, 3));
    Random::Seed(42);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(Random::Range(0, 3), first[i]);
    // Integer ranges leave out the upper bound, so Range(-2, 2) gives -2 to 1. Over 2000 draws the
    // largest value, 1, is practically certain to turn up, which shows that the range is not cut
    // one short.
    bool sawMax = false;
    for (int i = 0; i < 2000; ++i) {
        int v = Random::Range(-2, 2);
        EXPECT_GE(v, -2);
        EXPECT_LT(v, 2);
        float f = Random::Range(1.f, 2.f);
        EXPECT_GE(f, 1.f);
        // Unlike the integer overload, the float one may return its upper bound.
        EXPECT_LE(f, 2.f);
        glm::vec3 in = Random::InsideUnitSphere();
        EXPECT_LE(glm::dot(in, in), 1.f + 1e-6f);
        EXPECT_NEAR(glm::length(Random::OnUnitSphere()), 1.f, 1e-5f);
        sawMax |= v == 1;
    }
    EXPECT_TRUE(sawMax);
    // An empty range gives its lower bound; it neither fails nor divides by zero.
    EXPECT_EQ(Random::Range(5, 5), 5);
}

TEST(DateTimeTest, TicksCountFromYearOneAndParseWithARangeCheck) {
    EXPECT_EQ(DateTime::FromCivil(1, 1, 1).ticks, 0);
    // A tick is 100 ns, or 864000000000 a day, and 719162 days lie between the first day of year 1
    // and 1970-01-01; their product is this number.
    EXPECT_EQ(DateTime::FromCivil(1970, 1, 1).ticks, 621355968000000000LL);
    DateTime d = DateTime::FromCivil(2026, 12, 30, 13, 45, 7);
    int y, m, day;
    d.ToCivil(y, m, day);
    EXPECT_EQ(std::tie(y, m, day), std::make_tuple(2026, 12, 30));
    EXPECT_EQ(d.Date(), DateTime::FromCivil(2026, 12, 30));
    EXPECT_EQ(d.AddDays(2).Date(), DateTime::FromCivil(2027, 1, 1));
    EXPECT_EQ(DateTime::FromCivil(2026, 12, 27).DayOfWeek(), 0);  // a Sunday
    // The largest accepted count is the last tick of the year 9999; one more is refused, and so is
    // a number too long for 64 bits. A sign, a space, trailing letters or no digits at all give no
    // value, never a partly read one.
    struct Case {
        const char* text;
        bool ok;
    } cases[] = {{"0", true},
                 {"3155378975999999999", true},
                 {"3155378975999999999999", false},
                 {"3155378976000000000", false},
                 {"-1", false},
                 {"12a", false},
                 {"", false},
                 {" 1", false}};
    for (auto& c : cases) EXPECT_EQ(DateTime::ParseTicks(c.text).has_value(), c.ok) << c.text;
    EXPECT_EQ(DateTime::ParseTicks(d.TicksText())->ticks, d.ticks);
    WallClock::SetLocal(d);
    EXPECT_EQ(DateTime::Now(), d);
    // The time set above is process-wide and would outlast this test, so it is taken off again.
    WallClock::Set(nullptr);
}

// Sets the time zone for one test and puts the one before back.
class ZoneForTest {
public:
    explicit ZoneForTest(const char* zone) {
        // The text is copied because setenv may invalidate the pointer that getenv returned.
        // before_ stays without a value when TZ was not set, so the destructor can tell that from
        // a TZ set to empty text and remove the variable.
        if (const char* was = std::getenv("TZ")) before_ = was;
        setenv("TZ", zone, 1);
        // The C library keeps its own copy of the zone rules; tzset makes it read the changed
        // variable now.
        tzset();
    }
    ~ZoneForTest() {
        if (before_)
            setenv("TZ", before_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    std::optional<std::string> before_;
};

TEST(DateTimeTest, LocalTimeFollowsTheZoneAtEachInstant) {
    // POSIX zone strings count hours west of Greenwich, so CET-1 is one hour ahead of UTC. M3.5.0
    // is the last Sunday of March, by default at 02:00 local time, and M10.5.0/3 the last Sunday
    // of October at 03:00. In 2024 summer time starts on March 31 at 01:00 UTC, and the two
    // boundary rows lie on either side of that second.
    ZoneForTest zone("CET-1CEST,M3.5.0,M10.5.0/3");  // one hour ahead, two in summer
    struct Case {
        const char* label;
        DateTime utc;
        std::chrono::seconds offset;
    } cases[] = {
        {"winter", DateTime::FromCivil(2024, 1, 15, 12, 0, 0), std::chrono::hours(1)},
        {"summer", DateTime::FromCivil(2024, 7, 15, 12, 0, 0), std::chrono::hours(2)},
        {"the last second of winter time", DateTime::FromCivil(2024, 3, 31, 0, 59, 59),
         std::chrono::hours(1)},
        {"the first second of summer time", DateTime::FromCivil(2024, 3, 31, 1, 0, 0),
         std::chrono::hours(2)},
        {"before 1970", DateTime::FromCivil(1960, 1, 1, 0, 0, 0), std::chrono::hours(1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Ticks since 1970 times 100 are nanoseconds. The extra 1234 ns are 12 whole ticks and 34
        // ns that must be dropped, hence the 12 added to the expected values. For the 1960 row the
        // count is negative, and there the division has to round down: rounding toward zero would
        // give 13.
        const auto instant = std::chrono::system_clock::time_point(
            std::chrono::duration_cast<std::chrono::system_clock::duration>(
                std::chrono::nanoseconds((c.utc.ticks - DateTime::UnixEpochTicks) * 100 + 1234)));
        const DateTime local{c.utc.ticks + c.offset.count() * DateTime::TicksPerSecond + 12};
        EXPECT_EQ(LocalUtcOffset(instant), c.offset);
        EXPECT_EQ(DateTime::FromSystem(instant), local);
        EXPECT_EQ(DateTime::FromUtcTicks(c.utc.ticks + 12), local);
        // The way back is unique because no row falls in the repeated hour of autumn, when one
        // local time names two instants.
        EXPECT_EQ(DateTime::FromSystem(local.ToSystem()), local) << "back to the same instant";
    }
    int hour, minute, second;
    DateTime::FromCivil(2024, 3, 5, 14, 30, 9).ToClock(hour, minute, second);
    EXPECT_EQ(std::tie(hour, minute, second), std::make_tuple(14, 30, 9));
}

// Failures from outside input: the value, or the message in its place; reading the value of a
// failure is a programming error, and interfaces bound to throw turn the message into their kind.
TEST(ResultTest, AValueOrTheMessageInItsPlace) {
    const Result<int> read = 7;
    EXPECT_TRUE(read);
    EXPECT_EQ(*read, 7);
    // A result with a value has an empty message, so a failure made with an empty one gets the
    // text "failed" to stay distinguishable.
    EXPECT_EQ(read.Error(), "");
    const Result<int> failed = Fail("settings.json: not an object");
    EXPECT_FALSE(failed);
    EXPECT_EQ(failed.Error(), "settings.json: not an object");
    EXPECT_EQ(failed.ValueOr(3), 3);
    EXPECT_THROW((void)failed.Value(), std::logic_error);
    EXPECT_THROW((void)Result<int>(Fail("bad")).OrThrow<std::invalid_argument>(),
                 std::invalid_argument);
    EXPECT_EQ(Result<int>(Fail("")).Error(), "failed") << "a failure always says something";
    EXPECT_TRUE(Result<>());
    const Result<> refused = Fail("no room");
    EXPECT_FALSE(refused);
    EXPECT_EQ(refused.Error(), "no room");
}

TEST(JsonTest, CheckedAccessorsRefuseSilentConversions) {
    Json j = json::Parse(R"({"b": true, "i": 7, "big": 9000000000, "f": 1.5, "s": "x"})");
    EXPECT_TRUE(json::AsBool(j["b"], "b"));
    EXPECT_EQ(json::AsInt(j["i"], "i"), 7);
    EXPECT_FLOAT_EQ(json::AsFloat(j["f"], "f"), 1.5f);
    EXPECT_EQ(json::AsString(j["s"], "s"), "x");
    // A bool is not read as 0 or 1, 9000000000 does not fit a 32-bit int, and 1.5 is not cut to 1:
    // each throws instead of giving a changed value.
    EXPECT_THROW(json::AsInt(j["b"], "b"), JsonError);
    EXPECT_THROW(json::AsInt(j["big"], "big"), JsonError);
    EXPECT_THROW(json::AsInt(j["f"], "f"), JsonError);
    EXPECT_THROW(json::AsString(j["i"], "i"), JsonError);
    EXPECT_THROW(json::Parse("{oops"), JsonError);
    EXPECT_EQ(json::IntOr(j, "missing", 3), 3);
}

TEST(CommandLineTest, FlagsAndErrors) {
    CommandLine ok =
        ParseCommandLine({"--headless", "--frames", "30", "--fixed-dt", "0.016", "--seed", "9",
                          "--data-dir", "/tmp/x", "--scene", "MainGame", "--set", "a=b"});
    EXPECT_FALSE(ok.exitNow);
    EXPECT_TRUE(ok.config.headless);
    EXPECT_EQ(ok.config.frames, 30);
    EXPECT_DOUBLE_EQ(ok.config.fixedFrameTime, 0.016);
    EXPECT_EQ(*ok.config.seed, 9u);
    EXPECT_EQ(ok.config.scene, "MainGame");
    EXPECT_EQ(ok.config.options["a"], "b");
    EXPECT_FALSE(ok.config.sizeGiven);  // so a window fits itself to the display
    CommandLine sized = ParseCommandLine({"--height", "640"});
    // One dimension alone is enough to count as a given size.
    EXPECT_TRUE(sized.config.sizeGiven);
    EXPECT_EQ(sized.config.height, 640);
    struct Case {
        std::vector<std::string> args;
        const char* message;
    } bad[] = {
        {{"--nope"}, "unknown option '--nope'"},
        {{"--frames"}, "--frames needs"},
        {{"--frames", "-3"}, "--frames needs"},
        {{"--fixed-dt", "abc"}, "--fixed-dt needs"},
        // So small that the clocks' floats would round it to no time at all.
        {{"--fixed-dt", "1e-300"}, "--fixed-dt needs seconds between 0.0001 and 1, not '1e-300'"},
        {{"--set", "novalue"}, "--set needs"},
        {{"--headless", "--screenshot", "a.png"}, "--screenshot needs a window"}};
    for (auto& c : bad) {
        CommandLine cl = ParseCommandLine(c.args);
        EXPECT_TRUE(cl.exitNow);
        EXPECT_EQ(cl.exitStatus, 2);
        // The table holds only a telling part of each message, so it may appear anywhere in the
        // text.
        EXPECT_NE(cl.message.find(c.message), std::string::npos) << cl.message;
    }
    CommandLine help = ParseCommandLine({"--help"});
    // Help also ends the run early, but with status 0, while a usage error gives 2.
    EXPECT_TRUE(help.exitNow);
    EXPECT_EQ(help.exitStatus, 0);
}

TEST(EngineConfigTest, AnUnknownSettingOrAValueThatCannotBeUsedIsRefused) {
    // "@" stands for a fresh folder that holds a plain file named "file" and a folder "dir".
    struct Case {
        const char* what;
        std::map<std::string, std::string> options;
        // An empty dataDir or cacheDir is replaced below by a usable path in the fresh folder, so
        // that each row has just one thing wrong. An empty logFile is handed on as it is.
        std::string logFile, dataDir, cacheDir;
        const char* message;
    } cases[] = {
        {"a misspelt key",
         {{"platform.langauge", "French"}},
         "",
         "",
         "",
         "unknown setting 'platform.langauge' (the settings are: audio, "},  // and the rest
        {"a log file in no folder",
         {},
         "/nonexistent-folder/log.txt",
         "",
         "",
         "the log file '/nonexistent-folder/log.txt' cannot be opened: No such file or directory"},
        {"a data folder under a file",
         {},
         "",
         "@/file/data",
         "",
         "--data-dir '@/file/data' cannot be used: it cannot be made (Not a directory)"},
        {"a cache folder that is a file",
         {},
         "",
         "",
         "@/file",
         "--cache-dir '@/file' cannot be used: "},
        {"an unknown audio output",
         {{"audio", "loud"}},
         "",
         "",
         "",
         "--set audio=loud: the output is auto, device or null"},
        {"a meter file in no folder",
         {{"audio.meter", "@/none/meter.txt"}},
         "",
         "",
         "",
         "--set audio.meter=@/none/meter.txt: the meter file cannot be written: its folder does "
         "not exist"},
        {"a language nobody speaks",
         {{"platform.language", "Klingon"}},
         "",
         "",
         "",
         "--set platform.language=Klingon: no known language"},
        {"answers that are not indexes",
         {{"platform.alertAnswers", "1,x"}},
         "",
         "",
         "",
         "--set platform.alertAnswers=1,x: not a list of button indexes"},
        {"an identifier that is no package name",
         {{"platform.appIdentifier", "com.example/../x"}},
         "",
         "",
         "",
         "--set platform.appIdentifier=com.example/../x: not a package name"},
        {"a feed file that is missing",
         {{"platform.nativeMessages", "@/feed.jsonl"}},
         "",
         "",
         "",
         "--set platform.nativeMessages=@/feed.jsonl: the feed file cannot be followed: there is "
         "no such file"},
        {"a feed file that is a folder",
         {{"platform.nativeMessages", "@/dir"}},
         "",
         "",
         "",
         "--set platform.nativeMessages=@/dir: the feed file cannot be followed: it is a folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string dir = test::MakeTempDir();
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the engine looks at it.
        std::ofstream(dir + "/file") << "x";
        std::filesystem::create_directory(dir + "/dir");
        auto at = [&](std::string text) {
            // The search starts over after each replacement, so the loop relies on the folder's
            // own path holding no '@'.
            for (std::size_t i; (i = text.find('@')) != std::string::npos;) text.replace(i, 1, dir);
            return text;
        };
        EngineConfig config = test::TestEngine::DefaultConfig();
        for (const auto& [key, value] : c.options) config.options[key] = at(value);
        config.logFile = c.logFile;
        config.dataDir = c.dataDir.empty() ? dir + "/data" : at(c.dataDir);
        config.cacheDir = c.cacheDir.empty() ? dir + "/cache" : at(c.cacheDir);
        try {
            // The checks run inside the constructor. An exception of another type would pass the
            // handler below and fail the test.
            Engine engine(config);
            ADD_FAILURE() << "the engine started";
        } catch (const ConfigError& e) {
            // rfind with position 0 can match only at the very start, so this is a prefix test;
            // rows may leave off the end of a long or system-dependent message.
            EXPECT_EQ(std::string(e.what()).rfind(at(c.message), 0), 0u) << e.what();
        }
        // A constructor that throws has no destructor run for its object, so this makes sure that
        // the global pointer was not left set to a half-built engine.
        EXPECT_EQ(Engine::TryGet(), nullptr);
        test::RemoveTree(dir);
    }
    // The counterpart to the table: usable values for two of the same keys let the engine start.
    EngineConfig known = test::TestEngine::DefaultConfig();
    known.options = {{"platform.language", "French"}, {"audio", "null"}};
    test::TestEngine t(known);
    EXPECT_FALSE(t.engine().QuitRequested());
}

TEST(EngineConfigTest, ALogFileWhoseWritesFailEndsTheRun) {
    EngineConfig config = test::TestEngine::DefaultConfig();
    config.logFile = "/dev/full";  // opens, but every write fails for want of space
    test::TestEngine t(config);
    Log::Info("a line for the file");
    // A failed write does not throw. After a frame it shows as a quit request, an exit status and
    // a message on the engine.
    t.Step();
    EXPECT_TRUE(t.engine().QuitRequested());
    EXPECT_EQ(t.engine().ExitStatus(), 1);
    EXPECT_EQ(t.engine().Failure(),
              "--log-file '/dev/full' cannot be written: No space left on device");
}

TEST(EngineConfigTest, TheRandomSourceIsSeededFromEntropyUnlessASeedIsGiven) {
    auto firstDraw = [](std::optional<std::uint64_t> seed) {
        // Without this reset two unseeded draws could differ merely because the generator had
        // moved on since the last call. With it, a difference must come from the engine's own
        // seeding.
        Random::Seed(1);  // the same state before each engine
        EngineConfig config = test::TestEngine::DefaultConfig();
        config.seed = seed;
        test::TestEngine t(config);
        return Random::Next64();
    };
    // Two independent 64-bit draws are equal by chance so rarely that the test can rely on their
    // differing.
    EXPECT_NE(firstDraw(std::nullopt), firstDraw(std::nullopt));
    EXPECT_EQ(firstDraw(77), firstDraw(77));
}
