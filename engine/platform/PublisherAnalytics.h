#pragma once
// The stand-in for the publisher's analytics service: game started and finished reports, and
// design events.
// Nothing is awaited or read back.

#include <string>
#include <vector>

namespace rf {

/// The publisher analytics service.
class PublisherAnalytics {
public:
    virtual ~PublisherAnalytics() = default;
    /// A level was started; the level is the decimal text of its number.
    virtual void GameStarted(const std::string& level) = 0;
    /// A level ended: won or not, the level's score, the level as decimal text.
    virtual void GameFinished(bool won, float score, const std::string& level) = 0;
    /// A design event: its name, parts separated by colons ("RateScore:5").
    virtual void DesignEvent(const std::string& name) = 0;
};

/// Desktop analytics: one log line per report.
class DesktopPublisherAnalytics : public PublisherAnalytics {
public:
    void GameStarted(const std::string& level) override;
    void GameFinished(bool won, float score, const std::string& level) override;
    void DesignEvent(const std::string& name) override;
};

/// One report kept by the recording analytics.
struct AnalyticsReport {
    /// Which report it was.
    enum class Kind { Started, Finished, Design };
    Kind kind = Kind::Started;
    std::string level;
    /// Only for Finished.
    bool won = false;
    /// Only for Finished.
    float score = 0;
    /// Only for Design: the event's name.
    std::string event = "";

    bool operator==(const AnalyticsReport&) const = default;
};

/// Recording analytics for tests.
class RecordingPublisherAnalytics : public PublisherAnalytics {
public:
    /// Every report in order.
    const std::vector<AnalyticsReport>& Reports() const { return reports_; }

    void GameStarted(const std::string& level) override {
        reports_.push_back({AnalyticsReport::Kind::Started, level, false, 0, ""});
    }
    void GameFinished(bool won, float score, const std::string& level) override {
        reports_.push_back({AnalyticsReport::Kind::Finished, level, won, score, ""});
    }
    void DesignEvent(const std::string& name) override {
        reports_.push_back({AnalyticsReport::Kind::Design, "", false, 0, name});
    }

private:
    std::vector<AnalyticsReport> reports_;
};

}  // namespace rf
