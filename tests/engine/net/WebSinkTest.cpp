/*
 * Drives streamed requests and downloads to a path against a test server. A sink reports how many
 * bytes it holds and which version they belong to; from that the request layer either asks for the
 * rest or starts over, and it says through BeginContent how much to keep before any data arrives.
 * The tests then compare the journal of sink calls, the held bytes and the response. Requests
 * advance while they are polled, so a result is read once its handle is done, except for requests
 * refused at the start.
 */
#include "engine/core/Log.h"
#include "engine/net/WebRequests.h"
#include "support/TempFolder.h"
#include "support/WebTestServer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace rf {
namespace {

// Binary mode keeps the bytes as stored. A path that cannot be opened yields an empty string
// rather than an error, so a comparison with a payload fails there.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// A sink that holds its content in memory and journals the calls it gets.
struct RecordingSink : WebBodySink {
    std::string held;       // content of an earlier attempt, then of this one
    std::string validator;  // the version it belongs to
    std::vector<std::string> calls;
    // The count of held bytes doubles as the offset of the next one: 5000 bytes held asks for
    // "bytes=5000-".
    std::int64_t ResumeFrom() const override { return static_cast<std::int64_t>(held.size()); }
    std::string ResumeValidator() const override { return validator; }
    bool BeginContent(const WebBodyStart& s) override {
        calls.push_back("begin " + std::to_string(s.status) + " keep " + std::to_string(s.keep));
        // Cutting back to keep drops stale bytes before new ones are appended; keep 0 empties the
        // sink for a fresh body.
        held.resize(static_cast<size_t>(s.keep));
        // On a resume the old validator still describes the bytes, so it is replaced only when the
        // content starts over.
        if (s.keep == 0) validator = s.validator;
        return true;
    }
    void ReceiveContentLength(std::int64_t length) override {
        calls.push_back("length " + std::to_string(length));
    }
    bool ReceiveData(const std::uint8_t* data, std::size_t length) override {
        // Chunks in a row share one "data" entry, so the journal does not depend on how the
        // network splits the body.
        if (calls.empty() || calls.back() != "data") calls.push_back("data");
        held.append(reinterpret_cast<const char*>(data), length);
        return true;
    }
    void CompleteContent() override { calls.push_back("complete"); }
};

class WebSinkTest : public ::testing::Test {
protected:
    test::WebTestServer server;
    test::TempFolder folder, cache;
    // Uses both folder paths, so it must be declared after them. Members are destroyed in reverse
    // order, so the requests also go before the folders and the server.
    WebRequests requests{folder.Path(), cache.Path()};
    LogCapture log;

    WebResponse Stream(const std::string& path, std::shared_ptr<RecordingSink> sink) {
        WebRequestHandle handle = requests.Stream(WebRequest::Get(server.Url(path)), sink);
        EXPECT_TRUE(test::PollUntilDone(requests, handle));
        return handle.Response();
    }
};

TEST_F(WebSinkTest, ASinkGetsTheBodyInOrderAndResumesOnlyOnAFitting206) {
    const std::string payload = test::Payload(test::WebTestServer::kFileSize);
    const std::string size = std::to_string(test::WebTestServer::kFileSize);
    const std::string tag = test::WebTestServer::kFileTag;
    struct Case {
        const char* path;
        size_t held;            // bytes of an earlier attempt
        std::string validator;  // kept with them
        long status;
        const char* begin;  // the BeginContent line of the answer that fed the sink
        // Null stands for the length of the whole file.
        const char* length;
    };
    const Case cases[] = {
        {"/file", 0, "", 200, "begin 200 keep 0", nullptr},
        {"/file", 5000, tag, 206, "begin 206 keep 5000", "length 195000"},
        {"/file", 5000, "", 200, "begin 200 keep 0", nullptr},  // no validator: never resumed
        {"/file", 5000, "\"older\"", 200, "begin 200 keep 0", nullptr},      // another version
        {"/file-no-ranges", 5000, tag, 200, "begin 200 keep 0", nullptr},    // a 200: not appended
        {"/file-wrong-range", 5000, tag, 200, "begin 200 keep 0", nullptr},  // asked again
        {"/file-refuse-range", 5000, tag, 200, "begin 200 keep 0", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " after " + std::to_string(c.held) + " of " +
                     c.validator);
        auto sink = std::make_shared<RecordingSink>();
        // The seed is a true prefix of the payload, so a correct resume rebuilds it exactly, while
        // a full answer appended by mistake would leave 5000 bytes too many.
        sink->held = payload.substr(0, c.held);
        sink->validator = c.validator;
        WebResponse r = Stream(c.path, sink);
        ASSERT_TRUE(r.Succeeded()) << r.errorText;
        EXPECT_EQ(r.status, c.status);
        EXPECT_TRUE(r.body.empty()) << "a sink's body never sits in the response";
        // The list must match exactly, so an answer that was turned down and asked for again may
        // leave no trace in the journal.
        std::vector<std::string> expected{c.begin, c.length ? c.length : "length " + size, "data",
                                          "complete"};
        EXPECT_EQ(sink->calls, expected);
        EXPECT_TRUE(sink->held == payload);
        // Stream takes the sink by value, but its copy and the handle are gone by now, so a second
        // owner could only be the request layer.
        EXPECT_EQ(sink.use_count(), 1) << "the layer lets the sink go once the request ends";
    }
    // A range is asked for only with the validator of the bytes held, as If-Range.
    EXPECT_EQ(server.Ranges()[1], "bytes=5000-");
    EXPECT_EQ(server.IfRanges()[1], tag);
    // Indices 1 and 2 are the second and third cases, as the first three send one request each. A
    // case that asks twice, put ahead of them, would shift the numbers.
    EXPECT_EQ(server.Ranges()[2], "");
}

TEST_F(WebSinkTest, APartialAnswerThatStopsShortOfTheWholeIsNoSuccess) {
    // 250,000 bytes held; the server answers the rest with bytes 250,000-259,999 only.
    const std::string payload = test::Payload(test::WebTestServer::kLongFileSize);
    auto sink = std::make_shared<RecordingSink>();
    sink->held = payload.substr(0, 250'000);
    sink->validator = test::WebTestServer::kFileTag;
    WebResponse r = Stream("/file-short-range", sink);
    EXPECT_EQ(r.error, WebError::ConnectionLost) << r.errorText;
    EXPECT_NE(r.errorText.find("260000 of 1000000"), std::string::npos) << r.errorText;
    // The announced length is what the whole file still lacks, 1,000,000 - 250,000 = 750,000,
    // although only 10,000 bytes follow.
    EXPECT_EQ(sink->calls,
              (std::vector<std::string>{"begin 206 keep 250000", "length 750000", "data"}))
        << "never completed";
    EXPECT_TRUE(sink->held == payload.substr(0, 260'000)) << "the sound bytes stay for a resume";
}

TEST_F(WebSinkTest, ErrorAnswersAndBrokenBodiesNeverComplete) {
    // The body of an error status is kept away from the sink altogether, so not even a begin is
    // journalled.
    for (const char* path : {"/missing", "/broken"}) {
        auto sink = std::make_shared<RecordingSink>();
        WebResponse r = Stream(path, sink);
        EXPECT_EQ(r.error, WebError::HttpStatus) << path;
        EXPECT_TRUE(sink->calls.empty()) << path;
    }
    auto sink = std::make_shared<RecordingSink>();
    WebResponse dropped = Stream("/file-drop-once", sink);
    EXPECT_EQ(dropped.error, WebError::ConnectionLost) << dropped.errorText;
    // Must stop the test when empty, because back() on an empty vector is undefined.
    ASSERT_FALSE(sink->calls.empty());
    EXPECT_NE(sink->calls.back(), "complete");
    // Some bytes have to be held here, or the second request would have nothing to resume and
    // could not get a 206.
    EXPECT_GT(sink->held.size(), 0u);

    // The same sink asks for the rest and ends with the whole body.
    WebResponse resumed = Stream("/file-drop-once", sink);
    ASSERT_TRUE(resumed.Succeeded()) << resumed.errorText;
    EXPECT_EQ(resumed.status, 206);
    EXPECT_TRUE(sink->held == test::Payload(test::WebTestServer::kFileSize));

    WebRequestHandle none = requests.Stream(WebRequest::Get(server.Url("/file")), nullptr);
    // Read without a poll: a missing sink is refused at once.
    EXPECT_EQ(none.Response().error, WebError::InvalidRequest);
}

TEST_F(WebSinkTest, DownloadsToAPathStayInsideTheFoldersAndInPlaceKeepsNoPartial) {
    DownloadOptions inPlace;
    inPlace.inPlace = true;
    // The test does not create "sub" itself; the download has to.
    const std::filesystem::path target = cache.Path() / "sub/a.bin";
    WebRequestHandle ok =
        requests.DownloadTo(WebRequest::Get(server.Url("/file")), target, {}, inPlace);
    ASSERT_TRUE(test::PollUntilDone(requests, ok));
    ASSERT_TRUE(ok.Response().Succeeded()) << ok.Response().errorText;
    EXPECT_EQ(ok.Response().file, target);
    EXPECT_TRUE(ReadFile(target) == test::Payload(test::WebTestServer::kFileSize));

    // A broken in-place download leaves what it wrote for its caller and no partial file.
    const std::filesystem::path broken = folder.Path() / "b.bin";
    WebRequestHandle drop =
        requests.DownloadTo(WebRequest::Get(server.Url("/file-drop-once")), broken, {}, inPlace);
    ASSERT_TRUE(test::PollUntilDone(requests, drop));
    EXPECT_EQ(drop.Response().error, WebError::ConnectionLost);
    // file_size throws for a missing file, so this also proves that the partial content is still
    // there.
    EXPECT_LT(std::filesystem::file_size(broken), test::WebTestServer::kFileSize);
    EXPECT_FALSE(std::filesystem::exists(broken.string() + WebRequests::kPartialSuffix));

    test::TempFolder outside;
    // One path in a foreign folder, one that climbs out with "..", and one that is relative.
    for (const std::filesystem::path& bad :
         {outside.Path() / "x.bin", folder.Path() / "../x.bin", std::filesystem::path("rel.bin")}) {
        WebRequestHandle refused =
            requests.DownloadTo(WebRequest::Get(server.Url("/file")), bad, {}, inPlace);
        EXPECT_EQ(refused.Response().error, WebError::InvalidRequest) << bad;
        // A refused request still counts as done, so callers that poll for the end do not hang.
        EXPECT_TRUE(test::PollUntilDone(requests, refused));
    }
    EXPECT_TRUE(std::filesystem::is_empty(outside.Path()));
}

TEST_F(WebSinkTest, ALargeBodyIsSpreadOverPollsAndArrivesWhole) {
    auto sink = std::make_shared<RecordingSink>();
    WebRequestHandle handle = requests.Stream(WebRequest::Get(server.Url("/big-chunked")), sink);
    int polls = 0;
    // Bounds a request that does not end; the check for success below then fails instead of the
    // loop running on.
    auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!handle.IsDone() && std::chrono::steady_clock::now() < giveUp) {
        requests.Poll();
        ++polls;
    }
    requests.Poll();
    ASSERT_TRUE(handle.Response().Succeeded()) << handle.Response().errorText;
    EXPECT_EQ(sink->held, std::string(test::WebTestServer::kBigSize, 'c'));
    EXPECT_GT(polls, 1);
}

}  // namespace
}  // namespace rf
