#include "engine/core/GameIdentity.h"
#include "engine/platform/NativeMessages.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <map>
#include <thread>

namespace rf {
namespace {

TEST(NativeMessages, QueueKeepsOrderAndRefusesMalformedTargets) {
    NativeMessages queue;
    EXPECT_TRUE(queue.PostToHub(R"({"messageName":"OnLoadAppProductSuccess"})"));
    EXPECT_TRUE(queue.Post({"Rate Share Helper", "OnIOSShareCompletion", "{}"}));
    EXPECT_FALSE(queue.Post({"", "Method", "x"}));
    EXPECT_FALSE(queue.Post({"Obj\nName", "Method", "x"}));
    EXPECT_FALSE(queue.Post({"Obj", "", "x"}));
    EXPECT_FALSE(queue.Post({"Obj", "Send Message", "x"}));
    EXPECT_FALSE(queue.Post({"Obj", "M", std::string(NativeMessages::kMaxTextBytes + 1, 'x')}));
    EXPECT_EQ(queue.Pending(), 2u);
    std::vector<NativeMessage> taken = queue.TakeAll();
    ASSERT_EQ(taken.size(), 2u);
    EXPECT_EQ(taken[0].object, "UNotificationCenter");
    EXPECT_EQ(taken[0].method, "OnKilnarMessageReceive");
    EXPECT_EQ(taken[1].object, "Rate Share Helper");
    EXPECT_EQ(queue.Pending(), 0u);
}

TEST(NativeMessages, AFullQueueRefusesUntilDrained) {
    NativeMessages queue;
    for (std::size_t i = 0; i < NativeMessages::kMaxPending; ++i)
        ASSERT_TRUE(queue.PostToHub("{}"));
    EXPECT_EQ(queue.PostToHub("{}").status, NativeStatus::Failed);
    queue.TakeAll();
    EXPECT_TRUE(queue.PostToHub("{}"));
}

TEST(NativeMessages, MessagesFromOtherThreadsArriveWholeAndInTheirSendersOrder) {
    // Two native sides post at once while the main thread drains the queue.
    constexpr int kEach = 500;
    NativeMessages queue;
    std::atomic<int> refused = 0;
    auto send = [&](std::string object) {
        for (int i = 0; i < kEach; ++i) {
            if (!queue.Post({object, "OnKilnarMessageReceive", object + " " + std::to_string(i)}))
                ++refused;
        }
    };
    std::thread android(send, "Android");
    std::thread ios(send, "Ios");
    std::vector<NativeMessage> received;
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (received.size() < 2 * kEach && refused == 0 &&
           std::chrono::steady_clock::now() < giveUp) {
        for (NativeMessage& m : queue.TakeAll()) received.push_back(std::move(m));
    }
    android.join();
    ios.join();
    EXPECT_EQ(refused, 0);
    EXPECT_EQ(queue.Pending(), 0u);
    ASSERT_EQ(received.size(), 2u * kEach);
    std::map<std::string, int> next;  // per sender, the number its next message must carry
    for (const NativeMessage& m : received) {
        ASSERT_EQ(m.method, "OnKilnarMessageReceive");
        ASSERT_EQ(m.text, m.object + " " + std::to_string(next[m.object]++)) << "out of order";
    }
    EXPECT_EQ(next, (std::map<std::string, int>{{"Android", kEach}, {"Ios", kEach}}));
}

TEST(NativeMessages, FeedLinesBecomeMessagesAndBadLinesAreNamed) {
    const char* feed =
        "# a comment\n"
        "{\"text\": {\"messageName\": \"OnOpenUrlWithCompletion\", \"success\": true}}\n"
        "\n"
        "{\"object\": \"RateShareHelper\", \"method\": \"OnIOSShareCompletion\", "
        "\"text\": \"{\\\"completed\\\":true}\"}\r\n"
        "not json\n"
        "[1, 2]\n"
        "{\"object\": 5, \"text\": \"x\"}\n"
        "{\"method\": \"OnX\"}\n";
    NativeMessageFeedResult read = ParseNativeMessageFeed(feed, "feed.jsonl");
    ASSERT_EQ(read.messages.size(), 2u);
    EXPECT_EQ(read.messages[0].object, Game().nativeHubObject);
    EXPECT_EQ(read.messages[0].text, R"({"messageName":"OnOpenUrlWithCompletion","success":true})");
    EXPECT_EQ(read.messages[1],
              (NativeMessage{"RateShareHelper", "OnIOSShareCompletion", R"({"completed":true})"}));
    EXPECT_EQ(read.errors,
              (std::vector<std::string>{"feed.jsonl:5: not JSON", "feed.jsonl:6: not a JSON object",
                                        "feed.jsonl:7: \"object\" is not a text",
                                        "feed.jsonl:8: no \"text\""}));
}

TEST(NativeMessages, FeedFileIsFollowedLineByLine) {
    std::filesystem::path path =
        std::filesystem::temp_directory_path() /
        ("rf_feed_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + ".jsonl");
    std::filesystem::remove(path);
    NativeMessages queue;
    NativeMessageFeed feed(path);
    LogCapture log;
    EXPECT_EQ(feed.Poll(queue), 0);  // no file yet
    {
        std::ofstream out(path);
        out << "{\"text\": \"one\"}\n{\"text\": \"tw";  // the second line is still being written
    }
    EXPECT_EQ(feed.Poll(queue), 1);
    {
        std::ofstream out(path, std::ios::app);
        out << "o\"}\nbroken\n";
    }
    EXPECT_EQ(feed.Poll(queue), 1);
    EXPECT_TRUE(log.Contains(path.string() + ":3: not JSON"));
    std::vector<NativeMessage> got = queue.TakeAll();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].text, "one");
    EXPECT_EQ(got[1].text, "two");
    EXPECT_EQ(feed.Poll(queue), 0);
    std::filesystem::remove(path);
}

}  // namespace
}  // namespace rf
