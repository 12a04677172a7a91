/*
 * Runs NoxaFileManager against the loopback server and real folders. A URL maps to a digest-based
 * name in the cache or storage folder, its bytes collect in a partial file, and the finished file
 * is moved to the final name. Downloads finish in later frames, so tests step the engine until
 * callbacks have written to the journal or the file is there. The manager is a single instance
 * that remembers paths, so the fixture resets it around each test, and a reset in the middle of a
 * test stands for a new run.
 */
#include <regex>

#include "FilesFixture.h"
#include "engine/crypto/Digest.h"
#include "game/native/files/NoxaFileManager.h"
#include "game/native/files/WWWDownloader.h"
#include "support/TempFolder.h"

using namespace ringfall;
using ringfall::test::FilesFixture;

namespace {

class NoxaFileManagerTest : public FilesFixture {
protected:
    // Runs before the base class takes down the engine and its folders, so no later test inherits
    // a manager bound to them.
    ~NoxaFileManagerTest() override { NoxaFileManager::ResetInstance(); }
    // A manager of this test's folders.
    static NoxaFileManager& Fresh() {
        NoxaFileManager::ResetInstance();
        return NoxaFileManager::Instance();
    }
    // Bound after the base class has built the engine whose folders the manager uses. A test that
    // resets the manager takes a new reference and no longer uses this one.
    NoxaFileManager& fm = Fresh();

    // What the requests and the event saw, in order.
    std::vector<std::string> journal;
    // Notes only the file name, as the folders belong to the single test: a success for the first
    // caller reads "first ok" and the name.
    DownloadFileEventArgs::Callback Note(const std::string& who) {
        return [this, who](bool ok, const std::string&, const std::string& path) {
            journal.push_back(who + (ok ? " ok " : " failed ") +
                              std::filesystem::path(path).filename().string());
        };
    }
    // With this listener each finished download adds two journal entries, the event and the
    // callback, which is why waits count to two per request.
    void Listen() {
        fm.downloadFileEvent.Add([this](NoxaFileManager& sender, const DownloadFileEventArgs& e) {
            EXPECT_EQ(&sender, &fm);
            journal.push_back(std::string("event ") + (e.downloadFileSuccess ? "ok" : "failed"));
        });
    }
    static bool Partials() {
        // Asks for the current instance instead of fm, so it also works after a reset. The
        // iterator throws if a folder does not exist, and it does not look into subfolders.
        NoxaFileManager& m = NoxaFileManager::Instance();
        for (const auto& folder : {m.CacheFolder(), m.StorageFolder()})
            for (const auto& entry : std::filesystem::directory_iterator(folder))
                if (entry.path().string().ends_with(NoxaFileManager::kPartialSuffix)) return true;
        return false;
    }
};

TEST_F(NoxaFileManagerTest, AUrlLandsOnceUnderItsDigestNameForEveryWaitingCaller) {
    Listen();
    const std::string url = server.Url("/asset/pic.png?v=2");
    const std::string path =
        fm.GetLocalPath(url, NoxaFileManager::GetExtension(url), StorageType::Persistent);
    const std::string name = std::filesystem::path(path).filename().string();
    const std::string sha = rf::Digest::Sha1Hex(url);
    // The name is the MD5 in hex, then the first and last four of the 40 hex digits of the SHA-1,
    // then the extension. The digests cover the whole URL with its query, while the extension
    // leaves the query out.
    EXPECT_EQ(name,
              rf::Digest::Md5Hex(url) + "_" + sha.substr(0, 4) + "_" + sha.substr(36) + ".png");
    EXPECT_EQ(std::filesystem::path(path).parent_path(), fm.StorageFolder());
    EXPECT_EQ(fm.StorageFolder(), Data() / NoxaFileManager::kStorageFolderName);
    EXPECT_EQ(fm.CacheFolder(), Cache() / NoxaFileManager::kCacheFolderName);

    fm.DownloadFile(url, ".png", StorageType::Persistent, Note("first"));
    // With or without the dot the extension means the same, and this request joins the running
    // transfer instead of starting another.
    fm.DownloadFile(url, "png", StorageType::Persistent, Note("second"));
    EXPECT_TRUE(journal.empty());
    ASSERT_TRUE(StepUntil([&] { return journal.size() == 4; }));
    // The event is raised once per waiting caller, just before that caller's callback, in the
    // order of asking.
    EXPECT_EQ(journal, (std::vector<std::string>{"event ok", "first ok " + name, "event ok",
                                                 "second ok " + name}));
    EXPECT_EQ(server.assetRequests.load(), 1) << "one transfer for both callers";
    // Compared inside EXPECT_TRUE, so a mismatch does not print the whole payload.
    EXPECT_TRUE(ReadFile(path) == Payload());
    EXPECT_FALSE(Partials());

    // Present now: answered inside the call, without an event.
    journal.clear();
    fm.DownloadFile(url, "png", StorageType::Persistent, Note("again"));
    EXPECT_EQ(journal, std::vector<std::string>{"again ok " + name});
    std::string seen;
    EXPECT_TRUE(fm.IsFileExists(url, "jpg", StorageType::Persistent, seen));
    EXPECT_EQ(seen, path) << "the first path of a URL stays";
    EXPECT_TRUE(fm.DeleteFile(url, "", StorageType::Persistent));
    EXPECT_FALSE(fm.DeleteFile(url, "", StorageType::Persistent));
    EXPECT_EQ(server.assetRequests.load(), 1);
}

TEST_F(NoxaFileManagerTest, FailedDownloadsLeaveNoFileAndKeepAnEarlierOne) {
    Listen();
    const std::string missing = server.Url("/missing");
    fm.DownloadFile(missing, "bin", StorageType::Cache, Note("404"));
    ASSERT_TRUE(StepUntil([&] { return journal.size() == 2; }));
    EXPECT_EQ(journal[0], "event failed");
    std::string path;
    EXPECT_FALSE(fm.IsFileExists(missing, "bin", StorageType::Cache, path));
    EXPECT_FALSE(Partials());

    // An overwrite that fails keeps the old file.
    journal.clear();
    const std::string broken = server.Url("/drop");
    const std::string old = fm.GetLocalPath(broken, "bin", StorageType::Persistent);
    // The old file is planted at the path the manager has just given for this URL, so the download
    // finds it present.
    WriteFile(old, "old bytes");
    // The true asks for an overwrite; without it the present file would be answered inside the
    // call and nothing fetched.
    fm.DownloadFile(broken, "bin", StorageType::Persistent, true, Note("overwrite"));
    ASSERT_TRUE(StepUntil([&] { return journal.size() == 2; }));
    EXPECT_EQ(journal[1], "overwrite failed " + std::filesystem::path(old).filename().string());
    EXPECT_EQ(ReadFile(old), "old bytes");
    EXPECT_FALSE(Partials());

    // When the finished file cannot be moved into place, the waiting callers hear it.
    journal.clear();
    const std::string url = server.Url("/asset/blocked.bin");
    const std::string blocked = fm.GetLocalPath(url, "bin", StorageType::Persistent);
    // A folder with something in it at the final name lets the transfer succeed but makes the move
    // fail.
    std::filesystem::create_directories(blocked + "/in-the-way");
    fm.DownloadFile(url, "bin", StorageType::Persistent, Note("moved"));
    ASSERT_TRUE(StepUntil([&] { return journal.size() == 2; }));
    EXPECT_NE(journal[1].find("moved failed"), std::string::npos);
    EXPECT_FALSE(Partials());

    // A throwing callback of a present file is logged; one of a download is dropped quietly.
    fm.DownloadFile(
        server.Url("/asset/t.bin"), "bin", StorageType::Cache,
        [](bool, const std::string&, const std::string&) { throw std::runtime_error("x"); });
    // The callback throws and so records nothing; the wait looks for the file itself.
    ASSERT_TRUE(StepUntil([&] {
        return fm.IsFileExists(server.Url("/asset/t.bin"), "bin", StorageType::Cache, path);
    }));
    EXPECT_EQ(t.log().CountLevel(rf::LogLevel::Exception), 0);
    fm.DownloadFile(
        server.Url("/asset/t.bin"), "bin", StorageType::Cache,
        [](bool, const std::string&, const std::string&) { throw std::runtime_error("x"); });
    EXPECT_EQ(t.log().CountLevel(rf::LogLevel::Exception), 1);
}

TEST_F(NoxaFileManagerTest, ExtensionsAndStorageTypesCannotStrayOrMix) {
    const std::string url = server.Url("/asset/a.png");
    struct Case {
        const char* extension;
        const char* ending;
    };
    // Leading dots are dropped. An empty rest, a slash, a query, a letter outside ASCII or eleven
    // characters fall back to .raw, and upper case is kept.
    const Case cases[] = {
        {"png", ".png"},         {"..png", ".png"},          {"", ".raw"},
        {"...", ".raw"},         {"png/../../../x", ".raw"}, {"png?v=2", ".raw"},
        {"abcdefghijk", ".raw"}, {"p\xC3\xA9g", ".raw"},     {"TAR1", ".TAR1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.extension);
        // The first path of a URL stays, so without the reset the .png of the first case would
        // answer for all the others.
        NoxaFileManager::ResetInstance();  // a fresh path map for every case
        NoxaFileManager& m = NoxaFileManager::Instance();
        std::filesystem::path path = m.GetLocalPath(url, c.extension, StorageType::Cache);
        // Shows that an extension with path steps in it cannot lead out of the folder.
        EXPECT_EQ(path.parent_path(), m.CacheFolder());
        EXPECT_TRUE(path.string().ends_with(c.ending)) << path;
    }
    NoxaFileManager& m = NoxaFileManager::Instance();
    EXPECT_NE(m.GetLocalPath(url, "png", StorageType::Cache),
              m.GetLocalPath(url, "png", StorageType::Persistent))
        << "a persistent file is never served from the cache";
    EXPECT_THROW(m.GetLocalPath("", "png", StorageType::Cache), std::invalid_argument);

    // The query and fragment are cut first, then the text from the last dot counts: b.tar.gz#top
    // gives .gz.
    const std::pair<const char*, const char*> urls[] = {
        {"https://cdn.example/a/b.png", ".png"},
        {"https://cdn.example/b.png?v=2", ".png"},
        {"https://cdn.example/b.tar.gz#top", ".gz"},
        {"http://x.example:8080/p/q.jpeg", ".jpeg"},
        {"https://cdn.example/dir.d/file.JPG", ".JPG"}};
    for (auto [u, ext] : urls) EXPECT_EQ(NoxaFileManager::GetExtension(u), ext) << u;
    // Dots in the host, a folder or the query do not count. Here a missing extension throws, where
    // GetLocalPath falls back to .raw.
    for (const char* u :
         {"https://cdn.example/file", "https://cdn.example", "https://a.b/c.d/e?x=.png"})
        EXPECT_THROW(NoxaFileManager::GetExtension(u), std::invalid_argument) << u;
}

TEST_F(NoxaFileManagerTest, AStalePartialFileIsSweptAndNeverBlocksItsUrl) {
    const std::string url = server.Url("/asset/stale.bin");
    const std::string path = fm.GetLocalPath(url, "bin", StorageType::Persistent);
    WriteFile(path + NoxaFileManager::kPartialSuffix, "left by a crash");
    WriteFile(fm.CacheFolder() / ("x" + std::string(NoxaFileManager::kPartialSuffix)), "old");
    // Has no partial suffix, so the sweep has to leave it alone.
    WriteFile(fm.CacheFolder() / "keep.png", "kept");
    NoxaFileManager::ResetInstance();
    NoxaFileManager& fresh = NoxaFileManager::Instance();  // a new run sweeps at start
    EXPECT_FALSE(Partials());
    EXPECT_EQ(ReadFile(fresh.CacheFolder() / "keep.png"), "kept");

    // Even with a partial file put back, a request starts its download.
    WriteFile(path + NoxaFileManager::kPartialSuffix, "stale");
    std::vector<bool> done;
    fresh.DownloadFile(
        url, "bin", StorageType::Persistent,
        [&](bool ok, const std::string&, const std::string&) { done.push_back(ok); });
    fresh.ClearDownloadingFiles();  // the running download's file is not stale: it stays
    ASSERT_TRUE(StepUntil([&] { return !done.empty(); }));
    EXPECT_EQ(done, std::vector<bool>{true});
    EXPECT_TRUE(ReadFile(path) == Payload());
    EXPECT_FALSE(Partials());
}

TEST_F(NoxaFileManagerTest, LinksPlantedInTheFoldersAreNeverFollowed) {
    rf::test::TempFolder outside;
    // Writing through a planted link would change this text, which is compared again at the end.
    WriteFile(outside.Path() / "secret", "secret");
    const std::string url = server.Url("/asset/linked.bin");
    const std::string path = fm.GetLocalPath(url, "bin", StorageType::Persistent);
    const std::string partial = path + NoxaFileManager::kPartialSuffix;
    // A partial file that is a link (to an outside file, or dangling) goes at start as a link.
    std::filesystem::create_symlink(outside.Path() / "secret", partial);
    std::filesystem::create_symlink(
        outside.Path() / "not-yet",
        fm.CacheFolder() / ("x" + std::string(NoxaFileManager::kPartialSuffix)));
    NoxaFileManager::ResetInstance();
    NoxaFileManager& fresh = NoxaFileManager::Instance();
    EXPECT_FALSE(Partials());
    // Looks at the link itself; a check that follows links would report on the target instead.
    EXPECT_FALSE(std::filesystem::is_symlink(partial));

    // A link at the final name is no file: the download replaces it with one.
    std::filesystem::create_symlink(outside.Path() / "secret", path);
    std::string seen;
    // The link points at an existing file, and still the URL must count as not downloaded.
    EXPECT_FALSE(fresh.IsFileExists(url, "bin", StorageType::Persistent, seen));
    std::vector<bool> done;
    fresh.DownloadFile(
        url, "bin", StorageType::Persistent,
        [&](bool ok, const std::string&, const std::string&) { done.push_back(ok); });
    ASSERT_TRUE(StepUntil([&] { return !done.empty(); }));
    EXPECT_EQ(done, std::vector<bool>{true});
    EXPECT_FALSE(std::filesystem::is_symlink(path));
    EXPECT_TRUE(ReadFile(path) == Payload()) << "byte for byte";
    EXPECT_EQ(ReadFile(outside.Path() / "secret"), "secret");
    // A write through the dangling link would have created this file.
    EXPECT_FALSE(std::filesystem::exists(outside.Path() / "not-yet"));
}

TEST_F(NoxaFileManagerTest, ADownloaderDestroyedMidwayFailsItsWaitersAndTheUrlCanBeAskedAgain) {
    Listen();
    const std::string url = server.Url("/slow-body");  // ten bytes over two seconds
    fm.DownloadFile(url, "txt", StorageType::Cache, Note("first"));
    fm.DownloadFile(url, "txt", StorageType::Cache, Note("second"));
    // A partial file on disk proves that the transfer is under way before the downloader is
    // destroyed.
    ASSERT_TRUE(StepUntil([] { return Partials(); }));
    rf::GameObject* downloader = rf::GameObject::Find(WWWDownloader::kObjectName);
    ASSERT_NE(downloader, nullptr);
    rf::Destroy(downloader);
    // One frame after the destruction both waiters have been told of the failure, in the order
    // they asked.
    t.Step();
    const std::string name =
        std::filesystem::path(fm.GetLocalPath(url, "txt", StorageType::Cache)).filename().string();
    EXPECT_EQ(journal, (std::vector<std::string>{"event failed", "first failed " + name,
                                                 "event failed", "second failed " + name}));
    EXPECT_FALSE(Partials());

    journal.clear();
    // The failed attempt must not leave the URL marked as running, or this request would wait for
    // a transfer that no longer exists.
    fm.DownloadFile(url, "txt", StorageType::Cache, Note("again"));
    ASSERT_TRUE(StepUntil([&] { return journal.size() == 2; }));
    EXPECT_EQ(journal[1], "again ok " + name);
    std::string path;
    ASSERT_TRUE(fm.IsFileExists(url, "txt", StorageType::Cache, path));
    // All ten bytes from a new transfer, with nothing left over from the broken one.
    EXPECT_EQ(ReadFile(path), std::string(10, 's'));
}

}  // namespace
