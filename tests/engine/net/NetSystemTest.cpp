/*
 * Sends web requests from inside a stepping engine to a loopback server. Frames are stepped until
 * the answer is in, since results are delivered while the engine steps. The tests cover a routine
 * that awaits its answers, requests whose owner is destroyed, and a request made with no engine at
 * all.
 */
#include "engine/net/NetSystem.h"
#include "support/TestEngine.h"
#include "support/WebTestServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <thread>

namespace rf {
namespace {

using test::TestEngine;

// Steps frames until pred holds, letting real time pass for the loopback server.
bool StepUntil(TestEngine& t, const std::function<bool()>& pred) {
    // The deadline turns a request that never ends into a failed test instead of a hang.
    auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!pred() && std::chrono::steady_clock::now() < give_up) {
        t.Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return pred();
}

class Fetcher : public Component {
public:
    WebResponse page, download;
    bool finished = false;
    int callbacks = 0;

    // The addresses are taken by value because a coroutine keeps its parameters across
    // suspensions; references to the caller's temporaries would dangle after the first co_await.
    Routine Fetch(std::string pageUrl, std::string fileUrl) {
        page = co_await Web::Send(WebRequest::Get(pageUrl), {}, this);
        download = co_await Web::Download(WebRequest::Get(fileUrl), "assets/file.bin", {}, this);
        finished = true;
    }
};

class NetSystemTest : public ::testing::Test {
protected:
    // Declared before the engine, so it is destroyed after it.
    test::WebTestServer server;
    TestEngine t;
};

TEST_F(NetSystemTest, ARoutineAwaitsRequestsAndDownloadsIntoTheDataFolder) {
    ASSERT_NE(t.engine().GetSystem<NetSystem>(), nullptr);
    auto& fetcher = GameObject::Create("Fetcher").AddComponent<Fetcher>();
    fetcher.StartRoutine(fetcher.Fetch(server.Url("/hello"), server.Url("/file")));
    EXPECT_FALSE(fetcher.finished);
    ASSERT_TRUE(StepUntil(t, [&] { return fetcher.finished; }));
    EXPECT_EQ(fetcher.page.status, 200);
    EXPECT_EQ(fetcher.page.Text(), "hello");
    ASSERT_TRUE(fetcher.download.Succeeded()) << fetcher.download.errorText;
    EXPECT_EQ(fetcher.download.file, std::filesystem::path(t.DataDir()) / "assets/file.bin");
    std::ifstream in(fetcher.download.file, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    EXPECT_TRUE(bytes == test::Payload(test::WebTestServer::kFileSize)) << "the file is the body";
}

TEST_F(NetSystemTest, RequestsOfADestroyedOwnerAreCancelledWithoutTheirCallback) {
    auto& owner = GameObject::Create("Owner").AddComponent<Fetcher>();
    auto& other = GameObject::Create("Other").AddComponent<Fetcher>();
    // The callback holds a reference to its component. Owner is gone after the steps below, so
    // running its callback would touch a dead object; the proof of the cancel is read from the
    // handle, which outlives the component.
    auto count = [](Fetcher& f) { return [&f](const WebResponse&) { ++f.callbacks; }; };
    WebRequestHandle slow = Web::Send(WebRequest::Get(server.Url("/slow")), count(owner), &owner);
    WebRequestHandle quick = Web::Send(WebRequest::Get(server.Url("/hello")), count(other), &other);
    t.Step();
    Destroy(&owner.GetGameObject());
    t.Step();
    EXPECT_TRUE(slow.IsDone());
    EXPECT_EQ(slow.Response().error, WebError::Cancelled);
    ASSERT_TRUE(StepUntil(t, [&] { return quick.IsDone(); }));
    t.Step();
    EXPECT_EQ(other.callbacks, 1);
    EXPECT_EQ(quick.Response().Text(), "hello");
    EXPECT_EQ(t.engine().GetSystem<NetSystem>()->Requests().Running(), 0u);
}

TEST(NetSystemWithoutEngineTest, RequestsAreRefusedAtOnce) {
    LogCapture log;
    int calls = 0;
    WebRequestHandle h = Web::Send(WebRequest::Get("http://127.0.0.1:1/"),
                                   [&](const WebResponse& r) { calls += r.Succeeded() ? 10 : 1; });
    EXPECT_TRUE(h.IsDone());
    EXPECT_EQ(h.Response().error, WebError::InvalidRequest);
    // Without an engine the callback runs inside Send. A success would add 10 and a failure adds
    // 1, so a total of 1 means one failed answer, delivered once.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 1);
}

}  // namespace
}  // namespace rf
