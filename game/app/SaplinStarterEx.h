#pragma once
// The component that sits with the publisher's analytics service on its object.

#include "engine/core/Core.h"

namespace ringfall {

/// Names its object "Saplin" and reports the service as ready at the end of its first frame.
class SaplinStarterEx : public rf::Component {
public:
    /// The name its object takes.
    static constexpr const char* kObjectName = "Saplin";
    /// The line it logs at the end of its first frame.
    static constexpr const char* kReadyLine = "[SaplinStarterEx]FB IsInitialized";
    void Start() override;

private:
    rf::Routine ReportReady();
};

}  // namespace ringfall
