#pragma once
// Asking Android to compose an e-mail.

#include <string>

namespace ringfall {

/// Builds and starts an Android e-mail send intent.
class EmailIntentHelper {
public:
    /// The intent's action and its type text (in this order: "plain/text").
    static constexpr const char* kActionSend = "android.intent.action.SEND";
    static constexpr const char* kType = "plain/text";

    /// Starts the compose activity with one recipient and a subject; nothing is caught, so a
    /// failure of the Android side (or its absence) reaches the caller.
    static void ComposeEmail(const std::string& recipient, const std::string& subject);
};

}  // namespace ringfall
