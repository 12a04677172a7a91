#pragma once
// One web request as the worker carries it out, and what libcurl calls for it while it runs:
// its headers and body arriving (the partial file of a download: PartialDownload.h). Internal
// to the web layer.

#include <curl/curl.h>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/GuardedFolder.h"
#include "engine/net/WebBodySink.h"
#include "engine/net/WebRequests.h"

namespace rf {

/// One request's state, shared between the thread that made it, the worker and the handles.
struct WebTransfer {
    // The making thread's: set and read only there (Poll, Cancel, the handles).
    WebRequests* owner = nullptr;  // set while running or while its callback is due
    WebCallback callback;
    bool done = false;
    WebResponse response;  // complete once done

    // Set before the transfer is handed to the worker; read-only afterwards.
    WebRequest request;
    std::string userAgent;
    std::shared_ptr<WebBodySink> sink;  // a 2xx body goes to the sink (let go by Poll)
    bool download = false;
    bool inPlace = false;
    bool durable = true;
    bool resume = true;
    std::filesystem::path target;  // the finished file
    GuardedFolder folder;          // the target's folder, opened without following links
    std::string targetName;        // names inside folder
    std::string partialName;
    std::string validatorName;

    // The worker's while the transfer runs; `result` becomes `response` in Poll.
    WebResponse result;
    CURL* easy = nullptr;
    curl_slist* headerList = nullptr;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    std::size_t headerBytes = 0;
    std::string statusLine;
    bool sawBody = false;
    // Set by a callback that stops the transfer, to tell why.
    WebError abort = WebError::None;
    std::string abortText;
    bool toSink = false;  // this answer's body goes to the sink
    bool restarted = false;
    bool restartWanted = false;
    int fd = -1;                  // the partial file while this answer's body goes there
    std::int64_t resumeFrom = 0;  // bytes of the partial content asked to be skipped
    std::string validator;        // of those bytes, sent as If-Range
    bool letGo = false;           // the worker no longer touches it (guarded by its mutex)

    // Progress: written by the worker, read by the handles.
    std::atomic<std::int64_t> received{0};     // body bytes of this answer
    std::atomic<std::int64_t> announced{-1};   // this answer's Content-Length
    std::atomic<std::int64_t> fileOffset{0};   // bytes already held before this answer
    std::atomic<std::int64_t> rangeTotal{-1};  // full length from a Content-Range header

    void Stop(WebError why, std::string text) {
        abort = why;
        abortText = std::move(text);
    }
};

/// What identifies this version of a resource in its answer's headers: a strong ETag, else the
/// Last-Modified date (a weak ETag may not be sent as If-Range); empty when none.
std::string ValidatorOf(const WebFields& headers);

/// libcurl's body callback (user: the WebTransfer): decides at the first bytes where the body
/// goes (memory, the partial file or the sink), then stores each chunk.
size_t OnTransferBody(char* data, size_t size, size_t count, void* user);
/// libcurl's header callback (user: the WebTransfer): keeps the last answer's headers.
size_t OnTransferHeader(char* data, size_t size, size_t count, void* user);

}  // namespace rf
