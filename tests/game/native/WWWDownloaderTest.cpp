/*
 * Runs file downloads against the fixture's local server and steps the engine until their
 * callbacks arrive. A download lives on its own scene object: it writes to a path inside the data
 * or cache folder, calls back once with its result, and then the object goes. The tests pin down
 * that order, the paths and responses that must end in failure, and what a scene load, a destroyed
 * object or a throwing callback does to it.
 */
#include "FilesFixture.h"
#include "engine/core/scene/Scene.h"
#include "game/native/files/WWWDownloader.h"
#include "support/TempFolder.h"

using namespace ringfall;
using ringfall::test::FilesFixture;

namespace {

struct Report {
    int calls = 0;
    bool success = false;
    WWWDownloader* downloader = nullptr;
    // The lambda keeps a pointer to this Report, so the Report must stay in place and outlive the
    // download.
    WWWDownloader::Callback Callback() {
        return [this](bool ok, WWWDownloader& d) {
            ++calls;
            success = ok;
            downloader = &d;
        };
    }
};

using WWWDownloaderTest = FilesFixture;

TEST_F(WWWDownloaderTest, EachDownloadHasItsObjectAndOneCallback) {
    Report a, b;
    // The test does not create new/folder itself, yet the download into it has to succeed.
    const auto pathA = (Cache() / "new/folder/a.bin").string();
    const auto pathB = (Data() / "b.bin").string();
    // Old bytes left behind the new content would make the full comparison with Payload() fail.
    WriteFile(pathB, std::string(300'000, 'o'));  // overwritten from its start
    WWWDownloader& first =
        WWWDownloader::StartDownloadFile(server.Url("/file"), pathA, a.Callback());
    WWWDownloader& second =
        WWWDownloader::StartDownloadFile(server.Url("/asset/b.bin"), pathB, b.Callback());
    EXPECT_NE(&first, &second);
    EXPECT_EQ(first.Name(), WWWDownloader::kObjectName);
    EXPECT_EQ(second.Name(), WWWDownloader::kObjectName);
    // The Ref turns false when the object goes; after that, first and second serve as addresses to
    // compare and are not read through.
    rf::Ref<WWWDownloader> alive(&first);
    EXPECT_EQ(a.calls, 0) << "never inside the start call";
    ASSERT_TRUE(StepUntil([&] { return a.calls && b.calls; }));
    // The extra steps leave room for a wrong second callback to show up in the counts.
    t.Step(3);
    EXPECT_EQ(a.calls, 1);
    EXPECT_EQ(b.calls, 1);
    EXPECT_TRUE(a.success && b.success);
    EXPECT_EQ(a.downloader, &first);
    EXPECT_EQ(b.downloader, &second);
    EXPECT_TRUE(ReadFile(pathA) == Payload());
    EXPECT_TRUE(ReadFile(pathB) == Payload());
    EXPECT_FALSE(alive) << "the object is gone once the download ended";
}

TEST_F(WWWDownloaderTest, FailuresReportFalse) {
    // Links planted in the folders: a dangling one out, one to a file inside, a folder link.
    rf::test::TempFolder outside;
    // Nothing exists at the link's target, so opening this path for writing would create
    // planted.bin in the outside folder.
    std::filesystem::create_symlink(outside.Path() / "planted.bin", Cache() / "planted.bin");
    WriteFile(Data() / "target.bin", "keep");
    std::filesystem::create_symlink(Data() / "target.bin", Data() / "alias.bin");
    std::filesystem::create_directory_symlink(outside.Path(), Data() / "out");
    struct Case {
        std::string url;
        std::string path;
    };
    const Case cases[] = {
        {server.Url("/missing"), (Data() / "404.bin").string()},
        {server.Url("/broken"), (Data() / "500.bin").string()},
        {server.Url("/drop"), (Data() / "drop.bin").string()},
        {server.Url("/redirect-file"), (Data() / "scheme.bin").string()},
        {server.Url("/file"), "/tmp/ringfall-outside.bin"},          // outside the folders
        {server.Url("/file"), (Data() / "../escape.bin").string()},  // leaves by ".."
        {"ftp://127.0.0.1/file", (Data() / "ftp.bin").string()},
        {server.Url("/file"), (Cache() / "planted.bin").string()},
        {server.Url("/file"), (Data() / "alias.bin").string()},
        {server.Url("/file"), (Data() / "out/new.bin").string()},
    };
    // Refused paths and failed transfers report the same way, through the callback with false, so
    // one loop covers both. The wait also keeps r alive until its callback has run.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url + " -> " + c.path);
        Report r;
        WWWDownloader::StartDownloadFile(c.url, c.path, r.Callback());
        ASSERT_TRUE(StepUntil([&] { return r.calls > 0; }));
        EXPECT_FALSE(r.success);
    }
    EXPECT_FALSE(std::filesystem::exists("/tmp/ringfall-outside.bin"));
    EXPECT_FALSE(std::filesystem::exists(Data().parent_path() / "escape.bin"));
    EXPECT_FALSE(std::filesystem::exists(Data() / "404.bin")) << "an error body is not the file";
    EXPECT_TRUE(std::filesystem::is_empty(outside.Path())) << "nothing written through a link";
    EXPECT_EQ(ReadFile(Data() / "target.bin"), "keep");
}

TEST_F(WWWDownloaderTest, ASceneLoadDoesNotEndADownloadButDestroyingItsObjectDoes) {
    Report slow;
    WWWDownloader::StartDownloadFile(server.Url("/slow-body"), (Data() / "slow.txt").string(),
                                     slow.Callback());
    // The file appears at its final path before the transfer ends, so its existence marks a
    // download in progress and the scene load falls in the middle of it.
    ASSERT_TRUE(StepUntil([&] { return std::filesystem::exists(Data() / "slow.txt"); }));
    t.LoadScene(R"({"objects":[{"name":"Other"}]})", "Other", rf::LoadSceneMode::Single);
    t.Step(2);
    EXPECT_EQ(slow.calls, 0) << "still mid-body";
    ASSERT_TRUE(StepUntil([&] { return slow.calls > 0; }));
    EXPECT_TRUE(slow.success);
    EXPECT_EQ(ReadFile(Data() / "slow.txt"), std::string(10, 's'));

    Report cut;
    WWWDownloader& d = WWWDownloader::StartDownloadFile(
        server.Url("/slow"), (Data() / "cut.txt").string(), cut.Callback());
    // The object is destroyed before the first step, so the callback must stay silent for good; d
    // must not be used from here on.
    rf::Destroy(&d.GetGameObject());
    t.Step(30);
    EXPECT_EQ(cut.calls, 0);
}

TEST_F(WWWDownloaderTest, AThrowingCallbackIsLoggedAndTheObjectStillGoes) {
    bool called = false;
    WWWDownloader& d = WWWDownloader::StartDownloadFile(
        server.Url("/hello"), (Data() / "h.txt").string(), [&](bool, WWWDownloader&) {
            called = true;
            throw std::runtime_error("callback failed");
        });
    rf::Ref<WWWDownloader> alive(&d);
    ASSERT_TRUE(StepUntil([&] { return called; }));
    // The flag is set inside the callback, before the throw, so one more step is given for the
    // object to go.
    t.Step();
    EXPECT_FALSE(alive);
    EXPECT_EQ(t.log().CountLevel(rf::LogLevel::Exception), 1);

    // No callback at all: the download runs and the object goes.
    rf::Ref<WWWDownloader> quiet(
        &WWWDownloader::StartDownloadFile(server.Url("/hello"), (Data() / "q.txt").string(), {}));
    // With no callback to wait for, the Ref turning false is the sign that the download has ended.
    ASSERT_TRUE(StepUntil([&] { return !quiet; }));
    EXPECT_EQ(ReadFile(Data() / "q.txt"), "hello");
}

}  // namespace
