/*
 * Exercises a download handler that writes a web response straight to disk and can continue a
 * partial file. Most tests prepare or leave a partial file, send it through the fixture's local
 * server and compare the bytes on disk with the expected payload. Others hand chunks to the
 * handler directly, without a request, to check counting, speed and open modes. A resumed file
 * depends on two things on disk: the partial data and a validator file beside it, named with a
 * fixed suffix.
 */
#include "FilesFixture.h"
#include "engine/net/NetSystem.h"
#include "game/native/files/ResumableDownloadHandler.h"
#include "support/TempFolder.h"

using namespace ringfall;
using ringfall::test::FilesFixture;

namespace {

class ResumableDownloadHandlerTest : public FilesFixture {
protected:
    // Steps the engine until the request is done, sampling progress on each pass if asked. The
    // handler is released before the response is returned, so callers can read the finished file.
    rf::WebResponse Run(const std::string& path, std::shared_ptr<ResumableDownloadHandler> handler,
                        std::vector<float>* progress = nullptr) {
        rf::WebRequestHandle handle =
            rf::Web::Stream(rf::WebRequest::Get(server.Url(path)), handler);
        EXPECT_TRUE(StepUntil([&] {
            if (progress) progress->push_back(handler->GetProgress());
            return handle.IsDone();
        }));
        handler->Release();
        return handle.Response();
    }
};

TEST_F(ResumableDownloadHandlerTest, ADroppedDownloadResumesWithA206ToTheWholeFile) {
    const auto file = Data() / "big.bin.part";
    auto first = std::make_shared<ResumableDownloadHandler>(file, FileMode::Append);
    rf::WebResponse dropped = Run("/file-drop-once", first);
    EXPECT_EQ(dropped.error, rf::WebError::ConnectionLost);
    EXPECT_FALSE(first->IsOpen()) << "released after a failure too";
    // Measured after Run released the handler, so buffered bytes would already be flushed; the
    // next attempt starts from this size.
    const auto kept = static_cast<std::int64_t>(std::filesystem::file_size(file));
    EXPECT_EQ(kept, first->ReceivedLength()) << "every counted byte is on disk";
    ASSERT_GT(kept, 0);

    auto second = std::make_shared<ResumableDownloadHandler>(file, FileMode::Append);
    EXPECT_EQ(second->ExistingLength(), kept);
    std::vector<float> progress;
    rf::WebResponse resumed = Run("/file-drop-once", second, &progress);
    ASSERT_TRUE(resumed.Succeeded()) << resumed.errorText;
    EXPECT_EQ(resumed.status, 206);
    EXPECT_EQ(server.Ranges().back(), "bytes=" + std::to_string(kept) + "-");
    EXPECT_TRUE(ReadFile(file) == Payload()) << "byte for byte";
    EXPECT_EQ(second->ReceivedLength(), static_cast<std::int64_t>(Payload().size()) - kept);
    EXPECT_EQ(second->ContentLength(), static_cast<std::int64_t>(Payload().size()) - kept);
    // Progress covers the whole file, not just this answer: the kept bytes count as done, so (kept
    // + received) / (kept + content length) reaches 1.
    EXPECT_FLOAT_EQ(second->GetProgress(), 1.0f);
    // Samples must never step backwards, which would happen if the kept bytes were left out at
    // some point of the resume.
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_EQ(second->GetSpeed(), 0) << "no speed once complete";
}

// The "etag" route gives the handler something to remember the version by, and the "none" route
// does not. In both cases the partial file is left over from the old version, so keeping its bytes
// would mix two versions.
TEST_F(ResumableDownloadHandlerTest, AFileIsResumedOnlyForTheVersionItHolds) {
    using rf::test::WebTestServer;
    const std::string fresh = rf::test::Payload(WebTestServer::kLongFileSize, 1);
    for (const char* kind : {"etag", "none"}) {
        SCOPED_TRACE(kind);
        const std::string route = std::string("/file-changes/") + kind;
        const auto file = Cache() / (std::string(kind) + ".part");
        const auto validator = file.string() + ResumableDownloadHandler::kValidatorSuffix;
        auto first = std::make_shared<ResumableDownloadHandler>(file, FileMode::Append);
        EXPECT_FALSE(Run(route, first).Succeeded());
        // A validator is saved only where the server named a version.
        EXPECT_EQ(std::filesystem::exists(validator), std::string(kind) == "etag");

        // The resource changed meanwhile: the file is taken whole, never spliced.
        auto second = std::make_shared<ResumableDownloadHandler>(file, FileMode::Append);
        EXPECT_GT(second->ExistingLength(), 0);
        rf::WebResponse r = Run(route, second);
        ASSERT_TRUE(r.Succeeded()) << r.errorText;
        EXPECT_EQ(r.status, 200);
        EXPECT_TRUE(ReadFile(file) == fresh) << "byte for byte the new version";
        EXPECT_FLOAT_EQ(second->GetProgress(), 1.0f);
        EXPECT_FALSE(std::filesystem::exists(validator)) << "a whole file keeps no validator";
    }
}

TEST_F(ResumableDownloadHandlerTest, APartialAnswerThatLeavesAGapIsAFailure) {
    using rf::test::WebTestServer;
    // 250,000 bytes held; the server answers the rest with bytes 250,000-259,999 only.
    const std::string payload = rf::test::Payload(WebTestServer::kLongFileSize);
    const auto file = Data() / "short.part";
    WriteFile(file, payload.substr(0, 250'000));
    // The tag file marks the held bytes as belonging to the server's current version, which makes
    // them fit to resume.
    WriteFile(file.string() + ResumableDownloadHandler::kValidatorSuffix, WebTestServer::kFileTag);
    auto handler = std::make_shared<ResumableDownloadHandler>(file, FileMode::Append);
    rf::WebResponse r = Run("/file-short-range", handler);
    EXPECT_EQ(r.error, rf::WebError::ConnectionLost) << r.errorText;
    EXPECT_EQ(handler->ContentLength(), 750'000) << "the rest of the resource, not of the answer";
    // 250,000 held plus 10,000 received, out of 250,000 + 750,000, is 0.26. Dividing by the length
    // of the short answer instead would report the file as complete.
    EXPECT_NEAR(handler->GetProgress(), 0.26f, 1e-6f);
    EXPECT_TRUE(ReadFile(file) == payload.substr(0, 260'000)) << "what came is sound and stays";

    // The next attempt goes on from there.
    auto next = std::make_shared<ResumableDownloadHandler>(file, FileMode::Append);
    EXPECT_EQ(next->ExistingLength(), 260'000);
    EXPECT_FALSE(Run("/file-short-range", next).Succeeded());
    EXPECT_EQ(server.Ranges().back(), "bytes=260000-");
}

// The 5,000 filler bytes match nothing in the payload, so any that survive show up in the
// comparison. ExistingLength must drop to 0 on the restart, or progress would count bytes that
// were thrown away.
TEST_F(ResumableDownloadHandlerTest, AnAnswerThatIsNotTheTailRestartsTheFileCleanly) {
    for (const char* path : {"/file-no-ranges", "/file-wrong-range"}) {
        SCOPED_TRACE(path);
        const auto file = Cache() / (std::string(path + 1) + ".part");
        WriteFile(file, std::string(5000, 'x'));
        auto handler = std::make_shared<ResumableDownloadHandler>(file, FileMode::Append);
        rf::WebResponse r = Run(path, handler);
        ASSERT_TRUE(r.Succeeded()) << r.errorText;
        EXPECT_EQ(r.status, 200);
        EXPECT_TRUE(ReadFile(file) == Payload()) << "a 200 body is never appended";
        EXPECT_EQ(handler->ExistingLength(), 0);
        EXPECT_FLOAT_EQ(handler->GetProgress(), 1.0f);
    }
}

TEST_F(ResumableDownloadHandlerTest, ChunksAreWrittenAndCountedAsTheEngineHandsThem) {
    const auto file = Data() / "direct.bin";
    WriteFile(file, std::string(100, 'o'));
    // Open keeps the old content and writes from the start, so the two bytes received later
    // replace the first two of the 100 and leave 98.
    ResumableDownloadHandler open(file, FileMode::Open);  // not append: nothing counts as there
    EXPECT_EQ(open.ExistingLength(), 0);
    EXPECT_EQ(open.ResumeFrom(), 0);
    EXPECT_FLOAT_EQ(open.GetProgress(), 0.0f) << "no length announced";
    const std::uint8_t bytes[] = {'a', 'b', 'c', 'd'};
    // The array holds four bytes but the length says two; writing "cd" as well would show in the
    // final file.
    EXPECT_TRUE(open.ReceiveData(bytes, 2));  // a longer buffer: only the given length
    EXPECT_TRUE(open.ReceiveData(bytes, 0));
    rf::LogCapture log;
    // A null buffer is refused without touching the count, which stays at 2 below.
    EXPECT_FALSE(open.ReceiveData(nullptr, 3));
    EXPECT_TRUE(log.Contains(ResumableDownloadHandler::kEmptyBufferText));
    EXPECT_EQ(open.ReceivedLength(), 2);
    open.ReceiveContentLength(8);
    // Two bytes received of the eight announced.
    EXPECT_FLOAT_EQ(open.GetProgress(), 0.25f);
    open.CompleteContent();
    open.Release();  // after completion: nothing more happens
    EXPECT_EQ(ReadFile(file), "ab" + std::string(98, 'o'));

    // Lengths past 32 bits are carried whole.
    ResumableDownloadHandler huge(Data() / "huge.bin", FileMode::Create);
    // 3 << 31 is 6,442,450,944. Cut to a signed 32-bit value it would turn negative.
    huge.ReceiveContentLength(std::int64_t(3) << 31);
    EXPECT_EQ(huge.ContentLength(), std::int64_t(3) << 31);
    EXPECT_GT(huge.GetProgress(), -0.0001f);
}

TEST_F(ResumableDownloadHandlerTest, FilesThatCannotBeOpenedSoAreErrors) {
    WriteFile(Data() / "exists.bin", "x");
    // CreateNew needs the file to be absent, while Open and Truncate below need it to be present.
    EXPECT_THROW(ResumableDownloadHandler(Data() / "exists.bin", FileMode::CreateNew),
                 std::filesystem::filesystem_error);
    EXPECT_THROW(ResumableDownloadHandler(Data() / "missing.bin", FileMode::Open),
                 std::filesystem::filesystem_error);
    EXPECT_THROW(ResumableDownloadHandler(Data() / "missing.bin", FileMode::Truncate),
                 std::filesystem::filesystem_error);
    EXPECT_THROW(ResumableDownloadHandler("/tmp/outside-the-game.bin", FileMode::Create),
                 std::filesystem::filesystem_error);
    // The refusal has to come before the file is created, not after.
    EXPECT_FALSE(std::filesystem::exists("/tmp/outside-the-game.bin"));
    // An empty write buffer is an argument error, unlike the 16-byte one that opens at the end of
    // this test.
    EXPECT_THROW(ResumableDownloadHandler({}, Data() / "b.bin", FileMode::Create),
                 std::invalid_argument);

    // No write through a link, wherever it points: a dangling one out of the folder, one to a
    // file inside, a folder link on the way.
    rf::test::TempFolder outside;
    // The target does not exist, so a plain existence check on this path would answer false and
    // miss the link.
    std::filesystem::create_symlink(outside.Path() / "planted.bin", Data() / "planted.bin");
    std::filesystem::create_symlink(Data() / "exists.bin", Data() / "alias.bin");
    std::filesystem::create_directory(Data() / "real");
    std::filesystem::create_directory_symlink(Data() / "real", Data() / "linked");
    for (const char* name : {"planted.bin", "alias.bin", "linked/f.bin"})
        for (FileMode mode : {FileMode::Append, FileMode::Create, FileMode::OpenOrCreate}) {
            SCOPED_TRACE(name);
            EXPECT_THROW(ResumableDownloadHandler(Data() / name, mode),
                         std::filesystem::filesystem_error);
        }
    // Throwing is not enough: no target may have been created, truncated or written on the way.
    EXPECT_TRUE(std::filesystem::is_empty(outside.Path()));
    EXPECT_EQ(ReadFile(Data() / "exists.bin"), "x");
    EXPECT_TRUE(std::filesystem::is_empty(Data() / "real"));
    ResumableDownloadHandler buffered(std::vector<std::uint8_t>(16), Data() / "b.bin",
                                      FileMode::Create);
    EXPECT_TRUE(buffered.IsOpen());
}

TEST_F(ResumableDownloadHandlerTest, SpeedIsTheCountOfTheLastFullSecond) {
    ResumableDownloadHandler handler(Data() / "speed.bin", FileMode::Create);
    EXPECT_EQ(handler.GetSpeed(), 0);
    std::vector<std::uint8_t> chunk(1000, 7);
    handler.ReceiveData(chunk.data(), chunk.size());
    // Polls every 10 ms for up to five seconds, since the speed changes with the clock and not
    // with a call.
    auto waitFor = [&](std::int64_t speed) {
        auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (handler.GetSpeed() != speed && std::chrono::steady_clock::now() < giveUp)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return handler.GetSpeed() == speed;
    };
    // Waiting for 1000 has to come first: the speed starts at 0, so waiting for 0 would succeed at
    // once and prove nothing.
    EXPECT_TRUE(waitFor(1000));
    EXPECT_TRUE(waitFor(0)) << "a second without data gives 0";
}

}  // namespace
