/*
 * Exercises the request poller directly, without an engine, against a local test server. Sending
 * returns a handle at once; the tests then poll until it is done and read the response from it,
 * while callbacks are delivered from within Poll. Downloads add a second path: bytes gather in a
 * .part file beside the target, the target appears after success, and after a lost connection the
 * .part file stays for a later request to resume. The tests share a fixture that holds the server,
 * a temporary folder, the poller and a log capture.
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

using namespace std::chrono_literals;

std::string Str(const std::vector<std::uint8_t>& bytes) {
    return {bytes.begin(), bytes.end()};
}

// Binary mode keeps the bytes exact. A file that cannot be opened reads as an empty string, so
// comparing it with a payload still fails.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

class WebRequestsTest : public ::testing::Test {
protected:
    // The server outlives the requests, whose connections close first.
    test::WebTestServer server;
    // Declared before the poller, which is built from its path, and destroyed after it.
    test::TempFolder folder;
    WebRequests requests{folder.Path()};
    LogCapture log;

    WebResponse Run(WebRequest request) {
        WebRequestHandle handle = requests.Send(std::move(request));
        EXPECT_TRUE(test::PollUntilDone(requests, handle));
        return handle.Response();
    }
};

TEST_F(WebRequestsTest, AnswersCarryStatusBodyAndOneCallback) {
    struct Case {
        const char* path;
        WebError error;
        long status;
        const char* body;
    };
    // A status of 400 or above is an error, yet its body is still delivered. The redirect is
    // followed, so its row expects the status and body of the final answer.
    const Case cases[] = {
        {"/hello", WebError::None, 200, "hello"},
        {"/missing", WebError::HttpStatus, 404, "no such thing"},
        {"/broken", WebError::HttpStatus, 500, "it broke"},
        {"/redirect", WebError::None, 200, "hello"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        int calls = 0;
        WebResponse seen;
        WebRequestHandle handle =
            requests.Send(WebRequest::Get(server.Url(c.path)), [&](const WebResponse& r) {
                ++calls;
                seen = r;
            });
        EXPECT_FALSE(handle.IsDone());
        ASSERT_TRUE(test::PollUntilDone(requests, handle));
        for (int i = 0; i < 3; ++i) requests.Poll();
        EXPECT_EQ(calls, 1);
        const WebResponse& r = handle.Response();
        EXPECT_EQ(r.error, c.error) << WebErrorName(r.error) << ": " << r.errorText;
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(Str(r.body), c.body);
        EXPECT_EQ(r.Text(), c.body);
        EXPECT_EQ(r.Succeeded(), r.errorText.empty());
        EXPECT_EQ(seen.status, c.status);
        EXPECT_EQ(Str(seen.body), c.body) << "the callback gets the same answer";
        EXPECT_EQ(r.Header("content-type"), "text/plain");
        if (c.status >= 400) {
            EXPECT_NE(r.errorText.find(std::to_string(c.status)), std::string::npos) << r.errorText;
        }
    }
    EXPECT_EQ(requests.Running(), 0u);
}

TEST_F(WebRequestsTest, FailuresAreNamedWithAReason) {
    struct Case {
        const char* name;
        std::string url;
        WebLimits limits;
        WebError error;
    };
    WebLimits quick;
    quick.totalTimeout = 300ms;
    WebLimits small;
    small.maxBodyBytes = 1 << 20;
    // /slow-body sends 5 bytes a second: alive, but under a floor of 100 over a second.
    WebLimits floor;
    floor.stallTimeout = std::chrono::seconds(1);
    floor.minBytesPerSecond = 100;
    // The two size cases reach the cap differently: an announced length can be refused up front,
    // while a chunked answer names no length and has to be counted as it arrives. The slow cases
    // differ too: /slow-body keeps sending, so the speed floor catches it, and /slow runs into the
    // total of 300 ms.
    const Case cases[] = {
        {"below the speed floor", server.Url("/slow-body"), floor, WebError::Timeout},
        {"slow answer", server.Url("/slow"), quick, WebError::Timeout},
        {"dropped connection", server.Url("/drop"), {}, WebError::ConnectionLost},
        {"refused port",
         "http://127.0.0.1:" + std::to_string(test::LoopbackServer::RefusedPort()) + "/",
         {},
         WebError::CannotConnect},
        {"announced body over the cap", server.Url("/big"), small, WebError::BodyTooLarge},
        {"streamed body over the cap", server.Url("/big-chunked"), small, WebError::BodyTooLarge},
        {"redirect to a file", server.Url("/redirect-file"), {}, WebError::Other},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WebRequest request = WebRequest::Get(c.url);
        request.limits = c.limits;
        WebResponse r = Run(request);
        EXPECT_EQ(r.error, c.error) << WebErrorName(r.error) << ": " << r.errorText;
        EXPECT_FALSE(r.errorText.empty());
        EXPECT_LE(static_cast<std::int64_t>(r.body.size()), c.limits.maxBodyBytes);
    }
}

TEST_F(WebRequestsTest, UnsafeRequestsAreRefusedBeforeSending) {
    struct Case {
        const char* name;
        WebRequest request;
    };
    WebRequest httpsOnly = WebRequest::Get(server.Url("/hello"));
    httpsOnly.limits.httpsOnly = true;
    WebRequest method = WebRequest::Get(server.Url("/hello"));
    method.method = "DELETE";
    WebRequest negative = WebRequest::Get(server.Url("/hello"));
    negative.limits.totalTimeout = std::chrono::milliseconds(-1);
    // One thing is wrong in each request and the rest is valid, so the refusal can be traced to
    // it. In the header injection case the line break inside the value would end that header and
    // start a second one, X-B, on the wire.
    const Case cases[] = {
        {"ftp", WebRequest::Get("ftp://127.0.0.1/x")},
        {"file", WebRequest::Get("file:///etc/passwd")},
        {"no scheme", WebRequest::Get("not an address")},
        {"space", WebRequest::Get(server.Url("/a b"))},
        {"https only", httpsOnly},
        {"method", method},
        {"negative limit", negative},
        {"header injection", WebRequest::Get(server.Url("/hello")).Header("X-A", "1\r\nX-B: 2")},
        {"header name", WebRequest::Get(server.Url("/hello")).Header("X A", "1")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool called = false;
        WebRequestHandle handle =
            requests.Send(c.request, [&](const WebResponse&) { called = true; });
        // The handle is done when Send returns, but the callback waits for the next Poll, so it
        // cannot run in the middle of the caller's own code.
        EXPECT_TRUE(handle.IsDone());
        EXPECT_FALSE(called) << "callbacks run in Poll";
        EXPECT_EQ(handle.Response().error, WebError::InvalidRequest);
        EXPECT_FALSE(handle.Response().errorText.empty());
        requests.Poll();
        EXPECT_TRUE(called);
    }
    // Names that would land outside the folder are refused, and so is an empty one. a/../../b
    // enters a, steps back and then climbs one above the folder.
    for (const char* name : {"../escape", "/tmp/abs", "a/../../b", ""}) {
        WebRequestHandle handle = requests.Download(WebRequest::Get(server.Url("/file")), name);
        EXPECT_TRUE(handle.IsDone());
        EXPECT_EQ(handle.Response().error, WebError::InvalidRequest) << name;
    }
    EXPECT_TRUE(server.Ranges().empty()) << "nothing reached the server";
}

TEST_F(WebRequestsTest, PostSendsRawBodiesFormsAndHeaders) {
    using namespace std::string_literals;
    // The body holds a NUL: 7 bytes of JSON, the NUL and an x make 9, and the length must come
    // from the string, not from a terminator.
    WebResponse raw = Run(WebRequest::Post(server.Url("/echo"), "{\"a\":1}\0x"s, "application/json")
                              .Header("X-Test", "yes"));
    EXPECT_EQ(Str(raw.body), "application/json|yes|{\"a\":1}\0x"s);

    // The echo lists content type, X-Test and body, so the missing header leaves two bars
    // together. In the encoded body a space becomes + and a literal + becomes %2b, which keeps the
    // two apart; the fields after it are the ones the server decoded.
    WebResponse form =
        Run(WebRequest::PostForm(server.Url("/echo"), {{"name", "Zoë & co"}, {"sym", "a=b+c%d"}}));
    EXPECT_EQ(form.Text(),
              "application/x-www-form-urlencoded||name=Zo%c3%ab+%26+co&sym=a%3db%2bc%25d"
              "|name=Zoë & co|sym=a=b+c%d");
}

TEST_F(WebRequestsTest, RequestsInFlightTogetherEachGetTheirOwnAnswer) {
    // The server answers them on its worker threads at once; no answer may reach another
    // request, and every callback sees its own.
    constexpr int kPosts = 24;
    std::vector<WebRequestHandle> posts, downloads;
    // Sized up front, so each callback writes to its own slot; i is captured by value since the
    // loop has moved on when the callback runs.
    std::vector<std::string> seen(kPosts);
    for (int i = 0; i < kPosts; ++i) {
        const std::string body = "request " + std::to_string(i);
        posts.push_back(requests.Send(WebRequest::Post(server.Url("/echo"), body, "text/plain"),
                                      [&seen, i](const WebResponse& r) { seen[i] = r.Text(); }));
        if (i % 6 == 0)
            downloads.push_back(requests.Download(WebRequest::Get(server.Url("/file")),
                                                  "together/" + std::to_string(i) + ".bin"));
    }
    // One poller serves them all, so waiting for the first handle moves the others along too.
    for (const WebRequestHandle& h : posts) ASSERT_TRUE(test::PollUntilDone(requests, h));
    for (const WebRequestHandle& h : downloads) ASSERT_TRUE(test::PollUntilDone(requests, h));
    for (int i = 0; i < kPosts; ++i) {
        const std::string expected = "text/plain||request " + std::to_string(i);
        EXPECT_EQ(posts[i].Response().Text(), expected);
        EXPECT_EQ(seen[i], expected);
    }
    const std::string payload = test::Payload(test::WebTestServer::kFileSize);
    for (const WebRequestHandle& h : downloads) {
        ASSERT_TRUE(h.Response().Succeeded()) << h.Response().errorText;
        EXPECT_TRUE(ReadFile(h.Response().file) == payload) << h.Response().file;
    }
    EXPECT_EQ(requests.Running(), 0u);
}

TEST_F(WebRequestsTest, TextIsDecodedFromTheDeclaredCharset) {
    const char* expected[] = {
        "plain ✓",
        "café \xC2\x80",  // ISO-8859-1 keeps 0x80 as the control U+0080
        "€ “hi” é",
        "Привет",
        "hi",
        "a\uFFFDb \uFFFD\uFFFD \uFFFD\uFFFD\uFFFD \uFFFD\uFFFD",  // bad, overlong, surrogate, cut
        "with mark",
        "x✓",  // an unknown charset reads as UTF-8
    };
    for (size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        WebResponse r = Run(WebRequest::Get(server.Url("/text/" + std::to_string(i))));
        ASSERT_TRUE(r.Succeeded()) << r.errorText;
        EXPECT_EQ(r.Text(), expected[i]);
    }
    // The body keeps its six bytes while Text() gives eight, since é takes two in UTF-8 and 0x80
    // becomes C2 80.
    WebResponse latin = Run(WebRequest::Get(server.Url("/text/1")));
    EXPECT_EQ(latin.Charset(), "iso-8859-1");
    EXPECT_EQ(Str(latin.body), "caf\xE9 \x80") << "the bytes stay as they came";
}

TEST_F(WebRequestsTest, CancelledRequestsEndWithoutTheirCallback) {
    int calls = 0;
    auto count = [&](const WebResponse&) { ++calls; };
    WebRequestHandle slow = requests.Send(WebRequest::Get(server.Url("/slow")), count);
    requests.Poll();
    // Refused at once, its callback not yet delivered: cancelling still withholds it.
    WebRequestHandle refused = requests.Send(WebRequest::Get("ftp://127.0.0.1/"), count);
    // Cancelling a request that has already ended keeps its first error, so refused stays
    // InvalidRequest and does not turn into Cancelled.
    refused.Cancel();
    slow.Cancel();
    EXPECT_TRUE(slow.IsDone());
    EXPECT_EQ(slow.Response().error, WebError::Cancelled);
    EXPECT_EQ(refused.Response().error, WebError::InvalidRequest);
    for (int i = 0; i < 5; ++i) requests.Poll();
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(requests.Running(), 0u);

    // Requests still running when their poller goes end as cancelled too.
    WebRequestHandle orphan;
    {
        // The handle outlives its poller here, so the response has to live on without it, and the
        // poller's destructor must finish what is still running.
        WebRequests shortLived;
        orphan = shortLived.Send(WebRequest::Get(server.Url("/slow")), count);
        shortLived.Poll();
    }
    EXPECT_TRUE(orphan.IsDone());
    EXPECT_EQ(orphan.Response().error, WebError::Cancelled);
    orphan.Cancel();  // no poller any more: nothing happens
    EXPECT_EQ(calls, 0);
}

// The exception stops at the single callback that threw it: Poll returns normally, one entry at
// Exception level is logged, and b is still answered.
TEST_F(WebRequestsTest, ACallbackThatThrowsIsLoggedAndTheOthersStillRun) {
    std::string second;
    WebRequestHandle a =
        requests.Send(WebRequest::Get(server.Url("/hello")),
                      [](const WebResponse&) { throw std::runtime_error("callback failed"); });
    WebRequestHandle b = requests.Send(WebRequest::Get(server.Url("/hello")),
                                       [&](const WebResponse& r) { second = r.Text(); });
    ASSERT_TRUE(test::PollUntilDone(requests, a));
    ASSERT_TRUE(test::PollUntilDone(requests, b));
    EXPECT_EQ(second, "hello");
    EXPECT_EQ(log.CountLevel(LogLevel::Exception), 1);
    EXPECT_TRUE(log.Contains("callback failed"));
}

class DownloadTest : public WebRequestsTest {
protected:
    // The default size fits /file and its variants; the longer file needs its own. Both counters
    // are expected to show the whole file even after a resume, where the answer itself carries
    // just the missing rest.
    WebResponse Fetch(const std::string& path, const std::string& name, WebLimits limits = {},
                      size_t size = test::WebTestServer::kFileSize) {
        WebRequest request = WebRequest::Get(server.Url(path));
        request.limits = limits;
        WebRequestHandle handle = requests.Download(request, name);
        EXPECT_TRUE(test::PollUntilDone(requests, handle));
        if (handle.Response().Succeeded()) {
            EXPECT_EQ(handle.ReceivedBytes(), static_cast<std::int64_t>(size));
            EXPECT_EQ(handle.ExpectedBytes(), static_cast<std::int64_t>(size));
        }
        return handle.Response();
    }
    std::filesystem::path In(const std::string& name) const { return folder.Path() / name; }
};

// The first answer breaks off and leaves its bytes in the .part file. If 1000 bytes were kept, the
// second request asks for bytes=1000- and gets 206 with the rest, which completes the file under
// its final name. The folders cache/sub are not made by the test, so the download has to create
// them.
TEST_F(DownloadTest, ABrokenDownloadResumesFromItsPartialFile) {
    const std::string name = "cache/sub/asset.bin";
    WebResponse first = Fetch("/file-drop-once", name);
    EXPECT_EQ(first.error, WebError::ConnectionLost) << first.errorText;
    EXPECT_FALSE(std::filesystem::exists(In(name)));
    const auto kept = std::filesystem::file_size(In(name + ".part"));
    EXPECT_GT(kept, 0u);
    EXPECT_LT(kept, test::WebTestServer::kFileSize);

    WebResponse second = Fetch("/file-drop-once", name);
    ASSERT_TRUE(second.Succeeded()) << second.errorText;
    EXPECT_EQ(second.status, 206);
    EXPECT_EQ(second.file, In(name));
    EXPECT_TRUE(ReadFile(In(name)) == test::Payload(test::WebTestServer::kFileSize));
    EXPECT_FALSE(std::filesystem::exists(In(name + ".part")));
    EXPECT_EQ(server.Ranges(),
              (std::vector<std::string>{"", "bytes=" + std::to_string(kept) + "-"}));
}

// A partial file may be continued only if the resource is still the version it came from. The ETag
// or date of the first answer is kept in a side file and sent as If-Range; when the server's
// version differs it answers 200 with the whole body instead of 206, and the old bytes must go.
TEST_F(DownloadTest, AResumeNamesTheVersionItHoldsAndAChangedResourceComesWhole) {
    using test::WebTestServer;
    struct Case {
        const char* kind;
        const char* ifRange;  // sent with the second request
    };
    const Case cases[] = {
        {"etag", "\"changing-v0\""},
        {"date", "Mon, 01 Jan 2024 00:00:00 GMT"},
        {"none", ""},  // nothing to name the version by: no resume at all
    };
    const std::string fresh = test::Payload(WebTestServer::kLongFileSize, 1);
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.kind);
        const std::string path = std::string("/file-changes/") + c.kind;
        const std::string name = std::string("changes-") + c.kind + ".bin";
        WebResponse first = Fetch(path, name, {}, WebTestServer::kLongFileSize);
        EXPECT_EQ(first.error, WebError::ConnectionLost) << first.errorText;
        ASSERT_GT(std::filesystem::file_size(In(name + ".part")), 0u);
        EXPECT_EQ(std::filesystem::exists(In(name + ".part" + WebRequests::kValidatorSuffix)),
                  *c.ifRange != '\0');

        WebResponse second = Fetch(path, name, {}, WebTestServer::kLongFileSize);
        ASSERT_TRUE(second.Succeeded()) << second.errorText;
        EXPECT_EQ(second.status, 200);
        EXPECT_TRUE(ReadFile(In(name)) == fresh) << "byte for byte the new version, no splice";
        EXPECT_FALSE(std::filesystem::exists(In(name + ".part")));
        EXPECT_FALSE(std::filesystem::exists(In(name + ".part" + WebRequests::kValidatorSuffix)));
        // Two requests per case: the second one of case i is entry 2 * i + 1, so entry 3 for the
        // date case. Without a validator no Range goes out either.
        EXPECT_EQ(server.IfRanges()[2 * i + 1], c.ifRange);
        EXPECT_EQ(server.Ranges()[2 * i + 1].empty(), *c.ifRange == '\0');
    }
}

TEST_F(DownloadTest, AnAnswerThatDoesNotContinueThePartialFileStartsOver) {
    const char* paths[] = {"/file-no-ranges", "/file-wrong-range", "/file-refuse-range"};
    for (const char* path : paths) {
        SCOPED_TRACE(path);
        // path + 1 drops the leading slash. With it the name would be an absolute path, and
        // joining it to the folder would leave the folder out.
        const std::string name = std::string(path + 1) + ".bin";
        std::ofstream(In(name + ".part"), std::ios::binary) << std::string(5000, 'x');
        WebResponse r = Fetch(path, name);
        ASSERT_TRUE(r.Succeeded()) << r.errorText;
        EXPECT_EQ(r.status, 200);
        EXPECT_TRUE(ReadFile(In(name)) == test::Payload(test::WebTestServer::kFileSize))
            << "no stale bytes before the body";
    }
}

TEST_F(DownloadTest, AnErrorAnswerOrAnOversizedBodyNeverBecomesTheFile) {
    std::ofstream(In("kept.bin.part"), std::ios::binary) << "earlier bytes";
    // The error body goes into the response, not into the partial file, so bytes gathered earlier
    // are not mixed with an error page.
    WebResponse missing = Fetch("/missing", "kept.bin");
    EXPECT_EQ(missing.error, WebError::HttpStatus);
    EXPECT_EQ(Str(missing.body), "no such thing");
    EXPECT_FALSE(std::filesystem::exists(In("kept.bin")));
    EXPECT_EQ(ReadFile(In("kept.bin.part")), "earlier bytes") << "the partial file is untouched";

    WebLimits small;
    small.maxBodyBytes = 50'000;
    WebResponse big = Fetch("/file", "big.bin", small);
    EXPECT_EQ(big.error, WebError::BodyTooLarge);
    EXPECT_FALSE(std::filesystem::exists(In("big.bin")));
    // Over the cap the partial file is removed as well, unlike after a lost connection, where it
    // is kept for a resume.
    EXPECT_FALSE(std::filesystem::exists(In("big.bin.part")));

    // A second download into a name already being downloaded is refused; the first goes on.
    WebRequestHandle first = requests.Download(WebRequest::Get(server.Url("/file")), "same.bin");
    // Two downloads writing to one .part file would mix their bytes, so the name stays taken while
    // the first is running. The refusal shows before any Poll.
    WebRequestHandle second = requests.Download(WebRequest::Get(server.Url("/file")), "same.bin");
    EXPECT_EQ(second.Response().error, WebError::InvalidRequest);
    ASSERT_TRUE(test::PollUntilDone(requests, first));
    EXPECT_TRUE(first.Response().Succeeded()) << first.Response().errorText;
    EXPECT_TRUE(ReadFile(In("same.bin")) == test::Payload(test::WebTestServer::kFileSize));

    // A finished file is replaced whole by a later download of the same name.
    std::ofstream(In("again.bin"), std::ios::binary) << std::string(300'000, 'o');
    WebResponse again = Fetch("/file", "again.bin");
    ASSERT_TRUE(again.Succeeded()) << again.errorText;
    EXPECT_TRUE(ReadFile(In("again.bin")) == test::Payload(test::WebTestServer::kFileSize));
}

}  // namespace
}  // namespace rf
