/*
 * Turns each analytics report into one info line in the engine log, written inside the call; the
 * object holds no state, so reports may come in any order.
 */
#include "engine/platform/PublisherAnalytics.h"

#include "engine/core/Log.h"

namespace rf {

void DesktopPublisherAnalytics::GameStarted(const std::string& level) {
    Log::Info("Analytics: game started, level {0}", level);
}

void DesktopPublisherAnalytics::GameFinished(bool won, float score, const std::string& level) {
    Log::Info("Analytics: game finished, won {0}, score {1}, level {2}", won, score, level);
}

void DesktopPublisherAnalytics::DesignEvent(const std::string& name) {
    Log::Info("Analytics: design event {0}", name);
}

}  // namespace rf
