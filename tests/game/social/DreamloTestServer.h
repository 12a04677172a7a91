#pragma once
// A loopback dreamlo service for tests: boards that take adds and answer reads in pipe text,
// with switches for the faults a real service and network show.

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "support/LoopbackServer.h"

namespace ringfall::test {

/// Faults the server can play.
struct DreamloFaults {
    bool slow = false;             ///< hold every answer until the server stops
    bool drop = false;             ///< break the connection off mid-answer
    bool serverError = false;      ///< answer 500 with a body
    bool crlf = false;             ///< end board lines with CR LF
    bool badDate = false;          ///< write a date field that is no date
    bool latin1 = false;           ///< send the board in ISO-8859-1 and say so
    std::string addAnswer = "OK";  ///< the body of an add answer
};

/// One board entry as the server keeps it.
struct DreamloServerEntry {
    std::string name;
    int score = 0;
    int seconds = 0;
    std::string text;
};

/// The loopback service. Paths: /lb/<private>/add-pipe/<name>/<score>[/<seconds>[/<text>]],
/// /lb/<public>/pipe and /lb/<public>/pipe-get/<name>. Segments are URL-decoded ("+" is a
/// space); a board keeps each name's best score and latest text and reads highest first.
class DreamloTestServer : public rf::test::LoopbackServer {
public:
    static constexpr const char* kPublicCode = "pubA1";
    static constexpr const char* kPrivateCode = "privSECRET9";
    static constexpr const char* kDateText = "3/5/2024 2:30:00 PM";

    DreamloTestServer();
    /// Stops serving before the board and the journal the handlers use go.
    ~DreamloTestServer();

    /// The service address the client is given: "http://127.0.0.1:<port>/lb/".
    std::string BaseUrl() const { return Url("/lb/"); }
    /// Switches faults on or off.
    void SetFaults(DreamloFaults faults);
    /// Puts entries on the board directly.
    void Seed(std::vector<DreamloServerEntry> entries);
    /// The request targets received, raw, in order.
    std::vector<std::string> Targets();
    /// The board's entries as stored.
    std::vector<DreamloServerEntry> Board();

private:
    std::string Line(const DreamloServerEntry& e, const DreamloFaults& f) const;

    std::mutex mutex_;
    DreamloFaults faults_;
    std::vector<std::string> targets_;
    std::vector<DreamloServerEntry> board_;
};

/// Writes the settings file of a board named "Main" for a server into a data folder.
void WriteDreamloSettings(const std::string& dataDir, const std::string& baseUrl,
                          const std::string& publicCode = DreamloTestServer::kPublicCode,
                          const std::string& privateCode = DreamloTestServer::kPrivateCode);

}  // namespace ringfall::test
