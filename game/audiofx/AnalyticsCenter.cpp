/*
 * Fans each analytics event out to the registered sinks, in order and one guarded call at a time.
 * The LogEvent overloads share one delivery walk and differ only in the arguments they forward.
 * The sink list is shared state that is replaced as a whole: AddSink and RemoveSink build a
 * changed copy and swap it in, while a walk in progress keeps the list it began with.
 */
#include "game/audiofx/AnalyticsCenter.h"

#include <algorithm>
#include <exception>

#include "engine/core/Log.h"

namespace ringfall {

namespace {

using Sink = AnalyticsCenter::IAnalyticsSink;
using SinkList = std::vector<std::shared_ptr<Sink>>;

constexpr const char* kWhere = "AnalyticsCenter.LogEvent";

// The registered sinks. Registration replaces the list rather than editing it, so a walk that
// holds the old list is never disturbed.
std::shared_ptr<const SinkList>& Registered() {
    // Built on first use, so an event logged during static initialisation already finds a list
    // holding the null sink.
    static std::shared_ptr<const SinkList> sinks =
        std::make_shared<const SinkList>(SinkList{AnalyticsCenter::NullAnalyticsSink::Instance()});
    return sinks;
}

// Hands one event to every sink registered when the walk starts, each call on its own guard.
// The snapshot also keeps a sink alive while it runs, should it unregister itself.
template <class Call>
void Deliver(const Call& call) {
    // A sink added during the walk gets its first event from a later call, and one removed during
    // it is still called if its turn has not come.
    const std::shared_ptr<const SinkList> snapshot = Registered();
    for (const auto& sink : *snapshot) {
        try {
            call(*sink);
        } catch (const std::exception& e) {
            rf::Log::Exception(kWhere, e);
        } catch (...) {
            rf::Log::ExceptionUnknown(kWhere);
        }
    }
}

}  // namespace

const std::shared_ptr<AnalyticsCenter::NullAnalyticsSink>&
AnalyticsCenter::NullAnalyticsSink::Instance() {
    static const std::shared_ptr<NullAnalyticsSink> instance =
        std::make_shared<NullAnalyticsSink>();
    return instance;
}

void AnalyticsCenter::LogEvent(const std::string& eventName) {
    Deliver([&](Sink& s) { s.LogEvent(eventName); });
}

void AnalyticsCenter::LogEvent(const std::string& eventName,
                               const std::vector<AnalyticsParameter>& parameters) {
    Deliver([&](Sink& s) { s.LogEvent(eventName, parameters); });
}

void AnalyticsCenter::LogEvent(const std::string& eventName, const std::string& parameterName,
                               const std::string& value) {
    Deliver([&](Sink& s) { s.LogEvent(eventName, parameterName, value); });
}

void AnalyticsCenter::LogEvent(const std::string& eventName, const std::string& parameterName,
                               double value) {
    Deliver([&](Sink& s) { s.LogEvent(eventName, parameterName, value); });
}

// The value keeps its type up to the sink, so a 32-bit 5 reaches the 32-bit overload and not the
// double one.
void AnalyticsCenter::LogEvent(const std::string& eventName, const std::string& parameterName,
                               std::int32_t value) {
    Deliver([&](Sink& s) { s.LogEvent(eventName, parameterName, value); });
}

void AnalyticsCenter::LogEvent(const std::string& eventName, const std::string& parameterName,
                               std::int64_t value) {
    Deliver([&](Sink& s) { s.LogEvent(eventName, parameterName, value); });
}

bool AnalyticsCenter::AddSink(std::shared_ptr<IAnalyticsSink> sink) {
    if (!sink) {
        rf::Log::Warning("[AnalyticsCenter] AddSink: an empty sink is refused");
        return false;
    }
    const SinkList& now = *Registered();
    // Sinks are compared by pointer: adding the same object twice leaves one entry at its old
    // place, so it gets each event once.
    if (std::find(now.begin(), now.end(), sink) != now.end()) return true;
    auto next = std::make_shared<SinkList>(now);
    next->push_back(std::move(sink));
    Registered() = std::move(next);
    return true;
}

void AnalyticsCenter::RemoveSink(const std::shared_ptr<IAnalyticsSink>& sink) {
    auto next = std::make_shared<SinkList>(*Registered());
    // This can take out the null sink as well; with an empty list, delivery simply calls nothing.
    std::erase(*next, sink);
    Registered() = std::move(next);
}

std::vector<std::shared_ptr<AnalyticsCenter::IAnalyticsSink>> AnalyticsCenter::Sinks() {
    return *Registered();
}

}  // namespace ringfall
