/*
 * Takes a response from libcurl piece by piece and stores it in the WebTransfer passed as the user
 * pointer. Header lines fill result.headers; the first body bytes then choose one destination for
 * the answer, and later chunks follow that choice. A callback that must end the transfer records
 * the reason with Stop and returns 0, which libcurl treats as a write failure, so the reason has
 * to be read from abort and not from the curl code. The body flags and progress counters describe
 * a single run and must be reset before the transfer is launched again.
 */
#include "engine/net/WebTransfer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/core/Ascii.h"
#include "engine/core/Log.h"
#include "engine/net/PartialDownload.h"

namespace rf {
namespace {

// 262144 bytes, counted over the whole transfer: headerBytes is not cleared at a new status line,
// so the answers of a redirect chain share this limit.
constexpr std::size_t kMaxHeaderBytes = 256 << 10;

// "bytes 100-199/1000" -> start 100, total 1000 (-1 for "*"); false when malformed.
bool ParseContentRange(const std::string& value, std::int64_t& start, std::int64_t& total) {
    long long s = 0, e = 0, t = -1;
    char star = 0;
    if (std::sscanf(value.c_str(), "bytes %lld-%lld/%lld", &s, &e, &t) == 3) {
    } else if (std::sscanf(value.c_str(), "bytes %lld-%lld/%c", &s, &e, &star) == 3 &&
               star == '*') {
        t = -1;
    } else {
        return false;
    }
    // Both ends are inclusive, so the last byte must lie below the total: 100-199/200 passes,
    // 100-200/200 does not. The outputs are written only after this check.
    if (s < 0 || e < s || (t >= 0 && e >= t)) return false;
    start = s;
    total = t;
    return true;
}

std::string HeaderOf(const WebFields& headers, const char* name) {
    // The first match wins, and a missing header looks the same as an empty one.
    for (const auto& [key, value] : headers)
        if (AsciiEqualsNoCase(key, name)) return value;
    return {};
}

std::int64_t Cap(const WebTransfer& t) {
    return t.request.limits.maxBodyBytes;
}

std::string TooLargeText(const WebTransfer& t) {
    return Log::Format("the body exceeds the size cap of {0} bytes", Cap(t));
}

bool WriteAll(int fd, const char* data, std::size_t length) {
    while (length > 0) {
        // write may take fewer bytes than asked, so the loop moves on by what was taken. On
        // failure errno is left for the caller's message.
        ssize_t n = ::write(fd, data, length);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        length -= static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

std::string ValidatorOf(const WebFields& headers) {
    std::string etag = HeaderOf(headers, "ETag");
    if (!etag.empty() && etag.rfind("W/", 0) != 0) return etag;
    return HeaderOf(headers, "Last-Modified");
}

namespace {

// The first body bytes of an answer: its status is final, so decide where the body goes.
bool BeginBody(WebTransfer& t) {
    long status = 0;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
    curl_off_t length = -1;
    curl_easy_getinfo(t.easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
    t.announced = length;
    // An error page must not replace the bytes held for a later resume, so only a 2xx body goes to
    // the file or the sink.
    if ((!t.download && !t.sink) || status < 200 || status >= 300) return true;  // kept in memory

    std::string validator = ValidatorOf(t.result.headers);
    bool append = false;
    if (status == 206) {
        std::int64_t start = -1, total = -1;
        const std::string range = HeaderOf(t.result.headers, "Content-Range");
        const std::int64_t held = t.sink ? t.resumeFrom : PartialSize(t);
        // A server that ignored If-Range still names the version it sent.
        const bool sameVersion = validator.empty() || validator == t.validator;
        // With 100 bytes held, "bytes 100-199/1000" continues them, while "bytes 0-199/1000" would
        // store the first 100 bytes twice.
        if (t.resumeFrom == 0 || !ParseContentRange(range, start, total) || start != t.resumeFrom ||
            held != t.resumeFrom || !sameVersion) {
            // Finish looks at restartWanted before abort, so the error set here reaches the caller
            // only when the transfer has already restarted once.
            t.restartWanted = true;
            t.Stop(WebError::ConnectionLost,
                   Log::Format("the partial answer \"{0}\" does not continue the {1} bytes held",
                               range, t.resumeFrom));
            return false;
        }
        append = true;
        if (validator.empty()) validator = t.validator;
        t.fileOffset = t.resumeFrom;
        t.rangeTotal = total;
    } else {
        if (t.resumeFrom > 0)
            Log::Info("Download of {0}: the server sent the whole body again; starting over",
                      t.request.url);
        t.fileOffset = 0;
    }
    // A total of 1000 with 100 bytes held leaves 900 to come. Without a known total the
    // Content-Length serves, which is -1 when the server gave none.
    const std::int64_t rest = t.rangeTotal >= 0 ? t.rangeTotal - t.fileOffset : length;
    if (t.sink) {
        WebBodyStart start{status, t.fileOffset, rest, validator};
        if (!t.sink->BeginContent(start)) {
            t.Stop(WebError::Other, "the body sink refused the answer");
            return false;
        }
        if (rest >= 0) t.sink->ReceiveContentLength(rest);
        t.toSink = true;
        return true;
    }
    // When appending, the stored validator already belongs to the bytes held and is left as it is.
    if (t.resume && !append) KeepValidator(t, validator);
    t.fd = t.folder.OpenFile(t.partialName, O_WRONLY | O_CREAT | (append ? O_APPEND : O_TRUNC));
    if (t.fd < 0) {
        t.Stop(WebError::File,
               Log::Format("cannot write {0}: {1}", PartialShown(t), ErrnoText(errno)));
        return false;
    }
    return true;
}

}  // namespace

size_t OnTransferBody(char* data, size_t size, size_t count, void* user) {
    auto& t = *static_cast<WebTransfer*>(user);
    const size_t length = size * count;
    if (!t.sawBody) {
        t.sawBody = true;
        if (!BeginBody(t)) return 0;
    }
    // Held bytes count towards the cap: with a cap of 1000, 900 held and 60 received, a chunk of
    // 50 makes 1010 and is refused before any of it is stored.
    if (t.fileOffset + t.received + static_cast<std::int64_t>(length) > Cap(t)) {
        t.Stop(WebError::BodyTooLarge, TooLargeText(t));
        return 0;
    }
    if (t.toSink) {
        if (!t.sink->ReceiveData(reinterpret_cast<const std::uint8_t*>(data), length)) {
            t.Stop(WebError::Other, "the body sink stopped the transfer");
            return 0;
        }
    } else if (t.fd >= 0) {
        if (!WriteAll(t.fd, data, length)) {
            t.Stop(WebError::File,
                   Log::Format("cannot write {0}: {1}", PartialShown(t), ErrnoText(errno)));
            return 0;
        }
    } else {
        auto& body = t.result.body;
        if (body.empty() && t.announced > 0) body.reserve(static_cast<size_t>(t.announced));
        auto* bytes = reinterpret_cast<const std::uint8_t*>(data);
        body.insert(body.end(), bytes, bytes + length);
    }
    // Counted only once the chunk is stored, because the end of the transfer compares this number
    // with the announced length.
    t.received += static_cast<std::int64_t>(length);
    return length;
}

size_t OnTransferHeader(char* data, size_t size, size_t count, void* user) {
    auto& t = *static_cast<WebTransfer*>(user);
    const size_t length = size * count;
    t.headerBytes += length;
    if (t.headerBytes > kMaxHeaderBytes) {
        t.Stop(WebError::BodyTooLarge, "the response headers are too large");
        return 0;
    }
    std::string_view line(data, length);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
    if (line.substr(0, 5) == "HTTP/") {
        // A new answer (after a redirect or an interim 1xx) replaces the headers of the last.
        t.result.headers.clear();
        t.statusLine = std::string(line);
        return length;
    }
    size_t colon = line.find(':');
    // The blank line that ends the headers has no colon. Returning the full length skips it; any
    // other value would abort the transfer.
    if (colon == std::string_view::npos) return length;
    std::string_view value = line.substr(colon + 1);
    while (!value.empty() && (value.front() == ' ' || value.front() == '\t'))
        value.remove_prefix(1);
    while (!value.empty() && (value.back() == ' ' || value.back() == '\t')) value.remove_suffix(1);
    t.result.headers.emplace_back(std::string(line.substr(0, colon)), std::string(value));
    return length;
}

}  // namespace rf
