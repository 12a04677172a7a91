#include "engine/storage/LogCheckpointer.h"

#include <sqlite3.h>

#include <chrono>
#include <string_view>

namespace rf {
namespace {

// A checkpoint never waits for the writer; a writer busy for longer than this is left for the
// next wake.
constexpr int kBusyTimeoutMs = 50;
// A pass that could not copy the whole log (a reader still held an older part of it, or another
// checkpoint ran) is tried again this much later, a few times, instead of waiting for the next
// commit, which may never come before the game quits.
constexpr std::chrono::milliseconds kRetryAfter{100};
constexpr int kRetries = 20;

// True when the connection reads the file through its write-ahead log.
bool ReadsTheLog(sqlite3* db) {
    sqlite3_stmt* mode = nullptr;
    bool wal = false;
    if (sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &mode, nullptr) == SQLITE_OK &&
        sqlite3_step(mode) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(mode, 0));
        wal = text && std::string_view(text) == "wal";
    }
    sqlite3_finalize(mode);
    return wal;
}

}  // namespace

LogCheckpointer::LogCheckpointer(const std::filesystem::path& file) {
    if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) !=
        SQLITE_OK) {
        sqlite3_close_v2(db_);
        db_ = nullptr;
        return;
    }
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    // The writer's connection closes last and does any closing checkpoint itself.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    // A connection finds the log when it first reads the file.
    if (!ReadsTheLog(db_)) {
        sqlite3_close_v2(db_);
        db_ = nullptr;
        return;
    }
    thread_ = std::thread([this] { Run(); });
}

LogCheckpointer::~LogCheckpointer() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
    if (db_) sqlite3_close_v2(db_);
}

void LogCheckpointer::Wake() {
    {
        std::lock_guard lock(mutex_);
        asked_ = true;
    }
    wake_.notify_all();
}

int LogCheckpointer::Completed() const {
    std::lock_guard lock(mutex_);
    return completed_;
}

void LogCheckpointer::Run() {
    std::unique_lock lock(mutex_);
    int retriesLeft = 0;
    for (;;) {
        const auto woken = [this] { return asked_ || stopping_; };
        if (retriesLeft > 0) {
            wake_.wait_for(lock, kRetryAfter, woken);
        } else {
            wake_.wait(lock, woken);
        }
        if (stopping_) return;
        if (asked_) retriesLeft = kRetries;
        asked_ = false;
        lock.unlock();
        int logFrames = 0, copiedFrames = 0;
        const int rc = sqlite3_wal_checkpoint_v2(db_, "main", SQLITE_CHECKPOINT_PASSIVE, &logFrames,
                                                 &copiedFrames);
        lock.lock();
        if (rc == SQLITE_OK && copiedFrames == logFrames) {
            ++completed_;
            retriesLeft = 0;
        } else if (retriesLeft > 0) {
            --retriesLeft;
        }
    }
}

}  // namespace rf
