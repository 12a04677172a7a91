/*
 * Exercises the queue that carries messages from native threads to the main thread, and the feed
 * that turns the lines of a file into such messages. Posting checks the target names, the text
 * size and the room left, and TakeAll empties the queue in one go. The feed tests write to a file,
 * poll it into a queue and then drain that queue, since lines that find no room wait in the file.
 * Log lines are compared as well, because long spells of trouble must not flood the log.
 */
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
    // Each of these has one flaw: no object, a line feed in the object, no method, a space in the
    // method, a text one byte too long. A space in the object name is fine, as "Rate Share Helper"
    // above shows.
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

TEST(NativeMessages, AFullQueueRefusesUntilDrainedAndLogsOncePerSpell) {
    NativeMessages queue;
    LogCapture log;
    // The second pass shows that the state is reset: a new spell is announced again and counted
    // from zero.
    for (int spell = 0; spell < 2; ++spell) {
        for (std::size_t i = 0; i < NativeMessages::kMaxPending; ++i)
            ASSERT_TRUE(queue.PostToHub("{}"));
        for (int i = 0; i < 1000; ++i)
            EXPECT_EQ(queue.PostToHub("{}").status, NativeStatus::Failed);
        EXPECT_EQ(queue.TakeAll().size(), NativeMessages::kMaxPending);
        EXPECT_TRUE(queue.PostToHub("{}"));
        queue.TakeAll();
    }
    const std::string began = Log::Format(NativeMessages::kDropsBeganText, 4096);
    // The count is the 1000 refused posts of one spell, so the second closing line says 1000 again
    // and not 2000.
    const std::string ended = Log::Format(NativeMessages::kDropsEndedText, 1000);
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{began, ended, began, ended}));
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
    // Without a time limit a lost message would keep the loop turning forever. A refused post ends
    // it early too, as the full count can then no longer be reached.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (received.size() < 2 * kEach && refused == 0 &&
           std::chrono::steady_clock::now() < giveUp) {
        for (NativeMessage& m : queue.TakeAll()) received.push_back(std::move(m));
    }
    // Both threads are joined before the first ASSERT, because a failing ASSERT returns from the
    // test and destroying a thread that is still joinable ends the program.
    android.join();
    ios.join();
    EXPECT_EQ(refused, 0);
    EXPECT_EQ(queue.Pending(), 0u);
    ASSERT_EQ(received.size(), 2u * kEach);
    // The two senders may interleave in any way; only the order within one sender is fixed. A
    // sender seen for the first time starts at 0, the value a new map entry gets.
    std::map<std::string, int> next;  // per sender, the number its next message must carry
    for (const NativeMessage& m : received) {
        ASSERT_EQ(m.method, "OnKilnarMessageReceive");
        ASSERT_EQ(m.text, m.object + " " + std::to_string(next[m.object]++)) << "out of order";
    }
    // Both counters at 500 mean that nothing was lost or delivered twice.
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
    // A line without an object goes to the hub. A "text" that is a JSON object is passed on as
    // compact JSON, while one that is a string is passed on unchanged.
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
    // The name depends only on the seed, so a file left by an earlier run with the same seed has
    // to go first.
    std::filesystem::remove(path);
    NativeMessages queue;
    NativeMessageFeed feed(path);
    LogCapture log;
    EXPECT_EQ(feed.Poll(queue), 0);  // no file yet
    {
        std::ofstream out(path);
        out << "{\"text\": \"one\"}\n{\"text\": \"tw";  // the second line is still being written
    }
    // Only the finished first line counts. The half line stays unread until its line feed arrives,
    // and the next poll then delivers it whole as "two".
    EXPECT_EQ(feed.Poll(queue), 1);
    {
        std::ofstream out(path, std::ios::app);
        out << "o\"}\nbroken\n";
    }
    EXPECT_EQ(feed.Poll(queue), 1);
    // The broken line is the third of the file, so the numbering runs on from one poll to the
    // next.
    EXPECT_TRUE(log.Contains(path.string() + ":3: not JSON"));
    std::vector<NativeMessage> got = queue.TakeAll();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].text, "one");
    EXPECT_EQ(got[1].text, "two");
    EXPECT_EQ(feed.Poll(queue), 0);
    std::filesystem::remove(path);
}

// A feed file in the temporary folder, removed with the test.
struct FeedFile {
    // The test's name keeps the files of different tests apart. It is read from the running test,
    // so a FeedFile can be made only inside one.
    std::filesystem::path path =
        std::filesystem::temp_directory_path() /
        ("rf_feed_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
         std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + ".jsonl");
    FeedFile() { std::filesystem::remove(path); }
    ~FeedFile() { std::filesystem::remove(path); }
    void Append(const std::string& text) const {
        // The stream is a temporary that closes at the end of the statement, so the bytes are in
        // the file before the next poll.
        std::ofstream(path, std::ios::app | std::ios::binary) << text;
    }
};

TEST(NativeMessages, AFeedLongerThanTheQueueWaitsInTheFileAndLosesNothing) {
    // Three full queues and 7 lines more, so at least four rounds of polling and draining are
    // needed; the limit of ten below leaves some to spare.
    constexpr int kLines = 3 * int(NativeMessages::kMaxPending) + 7;
    FeedFile file;
    std::string lines;
    for (int i = 0; i < kLines; ++i) lines += "{\"text\": \"" + std::to_string(i) + "\"}\n";
    file.Append(lines);
    NativeMessages queue;
    NativeMessageFeed feed(file.path);
    LogCapture log;
    std::vector<NativeMessage> got;
    for (int poll = 0; poll < 10 && int(got.size()) < kLines; ++poll) {
        feed.Poll(queue);
        for (NativeMessage& m : queue.TakeAll()) got.push_back(std::move(m));
    }
    ASSERT_EQ(int(got.size()), kLines);
    for (int i = 0; i < kLines; ++i) ASSERT_EQ(got[i].text, std::to_string(i));
    // Lines that wait in the file are not drops, so the queue's warning about refused messages
    // must not appear.
    EXPECT_EQ(log.Lines(), std::vector<std::string>{});
}

TEST(NativeMessages, AFeedLineLongerThanTheLimitIsDroppedWithOneWarning) {
    // A long line that ends, then lines after it: the reading goes on past it, and the line
    // numbers still count it.
    FeedFile file;
    file.Append("{\"text\": \"first\"}\n");
    file.Append(std::string(3 * NativeMessageFeed::kMaxLineBytes, 'x') + "\n");
    file.Append("{\"text\": \"after\"}\nbroken\n");
    NativeMessages queue;
    NativeMessageFeed feed(file.path);
    LogCapture log;
    std::vector<NativeMessage> got;
    for (int poll = 0; poll < 10 && got.size() < 2; ++poll) {
        feed.Poll(queue);
        for (NativeMessage& m : queue.TakeAll()) got.push_back(std::move(m));
    }
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[1].text, "after");
    const std::string where = file.path.string();
    // The long line is number 2 and "after" number 3, which makes the broken one number 4. The
    // long line gives a single warning however many polls it takes to get past it.
    EXPECT_EQ(log.Lines(),
              (std::vector<std::string>{Log::Format(NativeMessageFeed::kLongLineText, where + ":2",
                                                    NativeMessageFeed::kMaxLineBytes),
                                        "Native message feed: " + where + ":4: not JSON"}));
}

TEST(NativeMessages, AHugeFeedWithoutALineFeedIsReadInBoundedPieces) {
    // 64 GiB of nothing (a sparse file): each poll reads a few megabytes of it, warns once and
    // waits; a poll that read it whole would need the 64 GiB in memory.
    FeedFile file;
    { std::ofstream(file.path) << ""; }
    // The cast comes before the shift because 64 << 30 is 2^36, too large for a 32-bit int.
    std::filesystem::resize_file(file.path, std::uintmax_t(64) << 30);
    NativeMessages queue;
    NativeMessageFeed feed(file.path);
    LogCapture log;
    for (int poll = 0; poll < 5; ++poll) EXPECT_EQ(feed.Poll(queue), 0);
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains(file.path.string() + ":1: the line is longer than"));
    EXPECT_EQ(queue.Pending(), 0u);
}

}  // namespace
}  // namespace rf
