/*
 * Plays a leaderboard service over loopback HTTP, keeping one board in memory. A single catch-all
 * handler journals the request target, plays a switched-on fault, then splits the path into
 * decoded segments and either merges an add into the board or writes the board out as pipe text.
 * Handlers and the test's own calls share the faults, journal and board under one mutex. Tests set
 * faults or seed entries first, let the client run, then read back copies.
 */
#include "DreamloTestServer.h"

#include <algorithm>
#include <fstream>

#include "engine/core/Json.h"

namespace ringfall::test {

namespace {

// Undoes URL escaping: "ab+c" gives "ab c" and "%2312" gives "#12". A percent sign with fewer than
// two characters after it is kept as it stands.
std::string Decode(const std::string& s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '+') {
            out += ' ';
        } else if (s[i] == '%' && i + 2 < s.size()) {
            out += char(std::stoi(s.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += s[i];
        }
    }
    return out;
}

// Cuts the path at slashes before decoding, so an escaped "%2f" stays inside its segment. The loop
// runs while start equals the size too, which turns a trailing slash into an empty last segment:
// an add ending in "/0/" carries an empty text.
std::vector<std::string> Segments(const std::string& target) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    std::string path = target.substr(0, target.find('?'));
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        parts.push_back(Decode(path.substr(start, end - start)));
        start = end + 1;
    }
    return parts;
}

// UTF-8 to ISO-8859-1 for the code points it has; others become "?".
std::string ToLatin1(const std::string& s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        unsigned char c = s[i];
        if (c < 0x80) {
            out += char(c);
        } else if ((c & 0xE0) == 0xC0 && i + 1 < s.size()) {
            // Joins five bits of the lead byte with six of the next: C3 AB gives 0xEB, one Latin-1
            // byte.
            unsigned cp = ((c & 0x1F) << 6) | (s[i + 1] & 0x3F);
            out += cp < 0x100 ? char(cp) : '?';
            ++i;
        } else {
            out += '?';
        }
    }
    return out;
}

}  // namespace

DreamloTestServer::DreamloTestServer() {
    Http().Get(".*", [this](const httplib::Request& req, httplib::Response& res) {
        DreamloFaults f;
        {
            std::lock_guard lock(mutex_);
            targets_.push_back(req.target);
            // The handler works from this copy, so the lock is free during a long pause and a
            // later SetFaults does not change a request under way.
            f = faults_;
        }
        if (f.slow) {
            Pause(std::chrono::hours(1));  // until the server stops
            res.status = 503;
            return;
        }
        if (f.drop) {
            // Declares 1000 bytes, sends five and returns false, which makes httplib end the
            // connection with the body incomplete.
            res.set_content_provider(1000, "text/plain", [](size_t, size_t, httplib::DataSink& s) {
                s.write("Bob|5", 5);
                return false;
            });
            return;
        }
        if (f.serverError) {
            res.status = 500;
            res.set_content("Internal Server Error|0|0|oops", "text/plain");
            return;
        }
        // "", "lb", code, verb, args...
        std::vector<std::string> seg = Segments(req.target);
        if (seg.size() < 4 || seg[1] != "lb") {
            res.status = 404;
            return;
        }
        const std::string& code = seg[2];
        const std::string& verb = seg[3];
        std::lock_guard lock(mutex_);
        if (verb == "add-pipe" && code == kPrivateCode && seg.size() >= 6 && seg.size() <= 8) {
            DreamloServerEntry e{seg[4], std::stoi(seg[5]), seg.size() > 6 ? std::stoi(seg[6]) : 0,
                                 seg.size() > 7 ? seg[7] : ""};
            auto it = std::find_if(board_.begin(), board_.end(),
                                   [&](auto& x) { return x.name == e.name; });
            if (it == board_.end()) {
                board_.push_back(e);
            } else {
                // Seconds follow the best score, so an equal or lower score leaves both alone,
                // while the text below is replaced regardless.
                if (e.score > it->score) it->score = e.score, it->seconds = e.seconds;
                it->text = e.text;
            }
            res.set_content(f.addAnswer, "text/plain");
            return;
        }
        if (code != kPublicCode || (verb != "pipe" && verb != "pipe-get")) {
            res.status = 404;
            res.set_content("no such board", "text/plain");
            return;
        }
        std::vector<DreamloServerEntry> sorted = board_;
        // Stable, so entries with equal scores keep their stored order.
        std::stable_sort(sorted.begin(), sorted.end(),
                         [](auto& a, auto& b) { return a.score > b.score; });
        std::string body;
        for (auto& e : sorted)
            if (verb == "pipe" || (seg.size() > 4 && e.name == seg[4])) body += Line(e, f);
        if (f.latin1)
            res.set_content(ToLatin1(body), "text/plain; charset=ISO-8859-1");
        else
            res.set_content(body, "text/plain; charset=utf-8");
    });
    Start();
}

DreamloTestServer::~DreamloTestServer() {
    // Must happen here: the members are destroyed before the base class destructor runs, and a
    // handler could still be using them.
    Stop();
}

std::string DreamloTestServer::Line(const DreamloServerEntry& e, const DreamloFaults& f) const {
    return e.name + "|" + std::to_string(e.score) + "|" + std::to_string(e.seconds) + "|" + e.text +
           "|" + (f.badDate ? "not-a-date" : kDateText) + (f.crlf ? "\r\n" : "\n");
}

void DreamloTestServer::SetFaults(DreamloFaults faults) {
    std::lock_guard lock(mutex_);
    faults_ = std::move(faults);
}

void DreamloTestServer::Seed(std::vector<DreamloServerEntry> entries) {
    std::lock_guard lock(mutex_);
    board_ = std::move(entries);
}

std::vector<std::string> DreamloTestServer::Targets() {
    std::lock_guard lock(mutex_);
    return targets_;
}

std::vector<DreamloServerEntry> DreamloTestServer::Board() {
    std::lock_guard lock(mutex_);
    return board_;
}

void WriteDreamloSettings(const std::string& dataDir, const std::string& baseUrl,
                          const std::string& publicCode, const std::string& privateCode) {
    rf::Json j = {
        {"serviceBaseUrl", baseUrl},
        {"boards", {{"Main", {{"publicCode", publicCode}, {"privateCode", privateCode}}}}}};
    // The temporary stream closes at the end of this statement, so the file is complete when the
    // function returns.
    std::ofstream(dataDir + "/dreamlo.json") << j.dump(2);
}

}  // namespace ringfall::test
