#pragma once
// Asking Android to compose an e-mail.

#include <string>

#include "engine/platform/NativeResult.h"

namespace ringfall {

/// Starts Android's e-mail send activity.
class EmailIntentHelper {
public:
    /// Starts the compose activity with one recipient and a subject (no body, no chooser), with
    /// the type "plain/text". Nothing is caught or retried: the Android side's answer, a refusal
    /// of a recipient that is not one plain address, or "unsupported" where there is no Android
    /// side, goes back to the caller.
    static rf::NativeCall ComposeEmail(const std::string& recipient, const std::string& subject);
};

}  // namespace ringfall
