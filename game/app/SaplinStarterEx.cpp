/*
 * Renames its object, then waits for the end of the frame to log the ready line.
 */
#include "game/app/SaplinStarterEx.h"

namespace ringfall {

void SaplinStarterEx::Start() {
    StartRoutine(ReportReady());
}

rf::Routine SaplinStarterEx::ReportReady() {
    GetGameObject().SetName(kObjectName);
    co_await rf::EndOfFrame{};
    rf::Log::Info(kReadyLine);
}

RF_COMPONENT(SaplinStarterEx) {}

}  // namespace ringfall
