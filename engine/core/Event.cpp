/*
 * Runs a callable behind a catch-all boundary, so a listener that throws is logged and its caller
 * carries on.
 */
#include "engine/core/Event.h"
#include "engine/core/Log.h"

namespace rf {

void RunGuarded(const char* where, const std::function<void()>& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        Log::Exception(where, e);
    } catch (...) {
        Log::ExceptionUnknown(where);
    }
}

}  // namespace rf
