/*
 * Serves a fixed set of routes, each playing one habit a web client has to cope with: plain
 * answers, errors, redirects, delays, broken connections, text encodings, and downloads that treat
 * ranges well or badly. The constructor adds the routes and then starts the server. Download
 * routes first Record the range headers of the request, which a test reads back through Ranges and
 * IfRanges. Handlers run on the server's threads, so those lists and the hit counts share one
 * mutex.
 */
#include "support/WebTestServer.h"

namespace rf::test {

namespace {

// The server library answers any Range header by itself; routes that play a server with other
// habits take the parsed ranges away before it can.
void IgnoreRanges(const httplib::Request& request) {
    // The handler gets the request as const, yet the library reads the ranges from the same object
    // after the handler returns. The Range header itself stays, so a route can still look at it
    // and answer by hand.
    const_cast<httplib::Request&>(request).ranges.clear();
}

// A resource that carries a validator answers a range only while If-Range names it.
void HonourIfRange(const httplib::Request& request, const std::string& validator) {
    // A range without If-Range is honoured. One that names another validator gets the whole body
    // instead, because the client's old part would not fit the current resource.
    if (request.has_header("If-Range") && request.get_header_value("If-Range") != validator)
        IgnoreRanges(request);
}

// Serves body in chunks and breaks the connection after `cut` bytes.
void CutAfter(httplib::Response& res, std::string body, size_t cut) {
    // Read before the lambda's capture moves body away. The full length is announced, so the
    // client can tell that bytes are missing.
    const size_t length = body.size();
    res.set_content_provider(
        length, "application/octet-stream",
        [body = std::move(body), cut](size_t offset, size_t, httplib::DataSink& sink) {
            // Returning false makes the library give up on the answer and close the connection.
            // With a cut of 25,000 the writes are 10,000, 10,000 and 5,000 bytes, and the next
            // call, at offset 25,000, ends it.
            if (offset >= cut) return false;
            sink.write(body.data() + offset, std::min<size_t>(10'000, cut - offset));
            return true;
        });
}

struct TextCase {
    const char* contentType;
    // A string with its own length, not a char pointer, because the UTF-16 case contains zero
    // bytes that would end a C string early.
    std::string bytes;
};

}  // namespace

WebTestServer::WebTestServer() {
    using httplib::Request;
    using httplib::Response;
    auto& http = Http();
    http.Get("/hello",
             [](const Request&, Response& res) { res.set_content("hello", "text/plain"); });
    http.Get("/missing", [](const Request& req, Response& res) {
        // A request that carries a Range still gets the plain 404 with its whole text.
        IgnoreRanges(req);
        res.status = 404;
        res.set_content("no such thing", "text/plain");
    });
    http.Get("/broken", [](const Request&, Response& res) {
        res.status = 500;
        res.set_content("it broke", "text/plain");
    });
    http.Get("/redirect", [](const Request&, Response& res) { res.set_redirect("/hello"); });
    // The target is not an HTTP address, so a client that follows it without looking at the scheme
    // leaves the web for the local disk.
    http.Get("/redirect-file",
             [](const Request&, Response& res) { res.set_redirect("file:///etc/passwd"); });
    http.Get("/slow", [this](const Request&, Response& res) {
        // Ends early when the server stops, so shutting down does not have to sit out the three
        // seconds.
        Pause(std::chrono::seconds(3));
        res.set_content("late", "text/plain");
    });
    // The body trickles: ten chunks a fifth of a second apart.
    http.Get("/slow-body", [this](const Request&, Response& res) {
        res.set_chunked_content_provider("text/plain",
                                         [this](size_t offset, httplib::DataSink& sink) {
                                             // The offset counts the bytes sent so far, and as
                                             // each chunk is one byte it also counts the chunks.
                                             // The body ends after 10 of them, about two seconds
                                             // in all.
                                             if (offset >= 10) {
                                                 sink.done();
                                                 return true;
                                             }
                                             Pause(std::chrono::milliseconds(200));
                                             sink.write("s", 1);
                                             return true;
                                         });
    });
    http.Get("/drop", [](const Request&, Response& res) {
        // The length announced is 1000, but a single write of 100 bytes is all that goes out.
        res.set_content_provider(1000, "text/plain", [](size_t, size_t, httplib::DataSink& sink) {
            sink.write(std::string(100, 'd').data(), 100);
            return false;  // the connection closes with 900 bytes owed
        });
    });
    http.Get("/big", [](const Request&, Response& res) {
        res.set_content(std::string(kBigSize, 'b'), "application/octet-stream");
    });
    http.Get("/big-chunked", [](const Request&, Response& res) {
        // No length is announced, so the client learns the size only as data arrives. The end is
        // checked between chunks of 65,536 bytes, so the total is kBigSize rounded up to a
        // multiple of that.
        res.set_chunked_content_provider("application/octet-stream",
                                         [](size_t offset, httplib::DataSink& sink) {
                                             if (offset >= kBigSize) {
                                                 sink.done();
                                                 return true;
                                             }
                                             std::string chunk(64 << 10, 'c');
                                             sink.write(chunk.data(), chunk.size());
                                             return true;
                                         });
    });
    http.Post("/echo", [](const Request& req, Response& res) {
        // A header that was not sent reads as empty, so the separators stay in place: a text/plain
        // body "hi" without X-Test comes back as "text/plain||hi".
        std::string text = req.get_header_value("Content-Type") + "|" +
                           req.get_header_value("X-Test") + "|" + req.body;
        // Parameters come back decoded, while the body above is echoed as received: sym=%26 in a
        // form shows up here as "&".
        if (req.has_param("name"))
            text += "|name=" + req.get_param_value("name") + "|sym=" + req.get_param_value("sym");
        res.set_content(text, "text/plain");
    });
    http.Get(R"(/text/(\d+))", [](const Request& req, Response& res) {
        // The number in the path is the index into this table, so a new case belongs at the end;
        // inserting one would shift the numbers after it.
        static const TextCase cases[] = {
            {"text/plain", "plain \xE2\x9C\x93"},
            {"text/plain; charset=ISO-8859-1", "caf\xE9 \x80"},
            {"text/html; charset=\"windows-1252\"", "\x80 \x93hi\x94 \xE9"},
            {"text/plain;charset=koi8-r", "\xF0\xD2\xC9\xD7\xC5\xD4"},
            {"text/plain; charset=utf-16le", std::string("h\0i\0", 4)},
            {"text/plain; charset=utf-8",
             "a\xFF"
             "b \xC0\xAF \xED\xA0\x80 \xE2\x9C"},
            {"text/plain", "\xEF\xBB\xBFwith mark"},
            {"text/plain; charset=no-such-charset", "x\xE2\x9C\x93"},
        };
        // The route's pattern admits only digits, so there is always a number to parse. With eight
        // cases, /text/7 is the last and /text/8 gets an empty 404.
        size_t i = std::stoul(req.matches[1]);
        if (i >= std::size(cases)) {
            res.status = 404;
            return;
        }
        res.set_content(cases[i].bytes, cases[i].contentType);
    });

    // Download routes: a file served with ranges, one that breaks off the first time, one that
    // ignores ranges, one that answers a range wrongly, one that refuses any range.
    http.Get("/file", [this](const Request& req, Response& res) {
        Record(req);
        HonourIfRange(req, kFileTag);
        res.set_header("ETag", kFileTag);
        // The whole payload is handed over even for a range; the library cuts out the piece asked
        // for and turns the answer into a 206.
        res.set_content(Payload(kFileSize), "application/octet-stream");
    });
    http.Get("/file-drop-once", [this](const Request& req, Response& res) {
        Record(req);
        HonourIfRange(req, kFileTag);
        res.set_header("ETag", kFileTag);
        // The first request sees 0 and is broken off; later ones fall through to the full answer,
        // where a range can fetch the rest.
        if (fileRequests++ == 0) {
            res.set_content_provider(kFileSize, "application/octet-stream",
                                     [](size_t offset, size_t, httplib::DataSink& sink) {
                                         // Checked before each write, so the break comes at the
                                         // first step of 10,000 at or beyond the middle. The
                                         // writes stay inside the payload as long as kFileSize is
                                         // at least 20,000.
                                         if (offset >= kFileSize / 2) return false;
                                         std::string all = Payload(kFileSize);
                                         sink.write(all.data() + offset, 10'000);
                                         return true;
                                     });
            return;
        }
        res.set_content(Payload(kFileSize), "application/octet-stream");
    });
    http.Get("/file-no-ranges", [this](const Request& req, Response& res) {
        Record(req);
        IgnoreRanges(req);
        res.set_header("Accept-Ranges", "none");
        res.set_content(Payload(kFileSize), "application/octet-stream");
    });
    http.Get("/file-wrong-range", [this](const Request& req, Response& res) {
        Record(req);
        // Clearing the parsed ranges keeps the library from cutting up the 206 made by hand below.
        IgnoreRanges(req);
        std::string body = Payload(kFileSize);
        // Whatever was asked for, the answer is the first 100 bytes: a request for "bytes=5000-"
        // gets 0-99. A client that appends without checking Content-Range would spoil its file.
        if (req.has_header("Range")) {
            res.status = 206;
            res.set_header("Content-Range", "bytes 0-99/" + std::to_string(kFileSize));
            res.set_content(body.substr(0, 100), "application/octet-stream");
            return;
        }
        res.set_content(body, "application/octet-stream");
    });
    http.Get("/file-refuse-range", [this](const Request& req, Response& res) {
        Record(req);
        IgnoreRanges(req);
        if (req.has_header("Range")) {
            res.status = 416;
            // The star form goes with a 416: it names no range, only the total size. A request
            // without a Range gets the whole file, so a client can recover by starting over.
            res.set_header("Content-Range", "bytes */" + std::to_string(kFileSize));
            return;
        }
        res.set_content(Payload(kFileSize), "application/octet-stream");
    });
    // A resource that changes after its first answer broke off.
    http.Get(R"(/file-changes/(etag|date|none))", [this](const Request& req, Response& res) {
        Record(req);
        const std::string kind = req.matches[1];
        // Counted separately for each kind, so etag, date and none each break off once and serve
        // version 1 from then on.
        const int version = Hit("/file-changes/" + kind) == 0 ? 0 : 1;
        const std::string tags[] = {"\"changing-v0\"", "\"changing-v1\""};
        const std::string dates[] = {"Mon, 01 Jan 2024 00:00:00 GMT",
                                     "Tue, 02 Jan 2024 00:00:00 GMT"};
        // Ranges are worked out by hand below, because the answer depends on which version the
        // client's validator names.
        IgnoreRanges(req);
        // The kind "none" gets neither header, which leaves the client no validator to notice the
        // change by.
        if (kind == "etag") res.set_header("ETag", tags[version]);
        if (kind == "date") res.set_header("Last-Modified", dates[version]);
        const std::string body = Payload(kLongFileSize, static_cast<unsigned>(version));
        if (version == 0) {
            CutAfter(res, body, kChangedCut);
            return;
        }
        // The server would splice the new version onto the old bytes if asked for a range
        // without If-Range (or with the old version's validator, were it not checked).
        const std::string current = kind == "etag" ? tags[1] : kind == "date" ? dates[1] : "";
        const std::string range = req.get_header_value("Range");
        // A client holding part of version 0 sends that tag in If-Range; it differs from the
        // current one, so the whole new body goes out as a 200. Naming version 1, or sending no
        // If-Range, gets the 206.
        const bool honoured = !range.empty() && (!req.has_header("If-Range") ||
                                                 req.get_header_value("If-Range") == current);
        if (honoured) {
            // Skips the six characters of "bytes=", and the parse stops at the dash:
            // "bytes=40000-" gives 40000. An end position is ignored, and the answer runs to the
            // end of the body.
            const size_t from = std::stoul(range.substr(6));
            res.status = 206;
            // Positions in Content-Range are inclusive, so the last one is the size less one.
            res.set_header("Content-Range", "bytes " + std::to_string(from) + "-" +
                                                std::to_string(kLongFileSize - 1) + "/" +
                                                std::to_string(kLongFileSize));
            res.set_content(body.substr(from), "application/octet-stream");
            return;
        }
        res.set_content(body, "application/octet-stream");
    });
    // A resource whose range answers cover only a piece of the rest.
    http.Get("/file-short-range", [this](const Request& req, Response& res) {
        Record(req);
        IgnoreRanges(req);
        res.set_header("ETag", kFileTag);
        const std::string body = Payload(kLongFileSize);
        const std::string range = req.get_header_value("Range");
        // Stricter than the check in HonourIfRange: a range without If-Range gets the whole body
        // here.
        if (!range.empty() && req.get_header_value("If-Range") == kFileTag) {
            const size_t from = std::stoul(range.substr(6));
            // The inclusive last byte, held within the body. With a size of 1000 and a piece of
            // 300, a start of 200 gives 499, and a start of 900 gives 999 and only 100 bytes. A
            // client has to ask again from there until it has everything.
            const size_t to = std::min(kLongFileSize, from + kShortRange) - 1;
            res.status = 206;
            res.set_header("Content-Range", "bytes " + std::to_string(from) + "-" +
                                                std::to_string(to) + "/" +
                                                std::to_string(kLongFileSize));
            res.set_content(body.substr(from, to + 1 - from), "application/octet-stream");
            return;
        }
        res.set_content(body, "application/octet-stream");
    });
    // Any path under /asset/ (names with extensions, queries) serves the file payload.
    http.Get(R"(/asset/.+)", [this](const Request& req, Response& res) {
        Record(req);
        // Counts what reaches the server, so a test can tell whether a client asked again or used
        // a copy it had.
        ++assetRequests;
        res.set_content(Payload(kFileSize), "application/octet-stream");
    });
    // Comes last, because routes have to be in place before the server's threads begin to look
    // them up.
    Start();
}

WebTestServer::~WebTestServer() {
    // The base class's own call to Stop would come too late: by then the lists and the mutex that
    // running handlers use are already destroyed.
    Stop();
}

void WebTestServer::Record(const httplib::Request& request) {
    std::lock_guard lock(rangesMutex_);
    // A missing header is stored as an empty string, so both lists grow together and the same
    // index in each belongs to the same request.
    ranges_.push_back(request.get_header_value("Range"));
    ifRanges_.push_back(request.get_header_value("If-Range"));
}

int WebTestServer::Hit(const std::string& route) {
    std::lock_guard lock(rangesMutex_);
    // Gives the count before this request. A route not seen yet starts at zero, so successive
    // calls return 0, 1, 2.
    return hits_[route]++;
}

std::vector<std::string> WebTestServer::Ranges() {
    std::lock_guard lock(rangesMutex_);
    // Returns a copy made under the lock, so a test can look through it while handlers go on
    // adding.
    return ranges_;
}

std::vector<std::string> WebTestServer::IfRanges() {
    std::lock_guard lock(rangesMutex_);
    return ifRanges_;
}

}  // namespace rf::test
