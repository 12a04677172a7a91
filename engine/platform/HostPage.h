#pragma once
// The web page that may host the game: calls into page script functions by name, and the
// page's calls back into named objects, which arrive as native messages.

#include "engine/platform/NativeMessages.h"
#include "engine/platform/NativeResult.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace rf {

/// One argument of a page call: a text goes as a string, numbers and flags as themselves.
using PageArg = std::variant<std::string, std::int64_t, double, bool>;

/// True for a page function name: dot-separated script identifiers ("getRank", "console.log").
bool IsPageFunctionName(std::string_view name);
/// The arguments as the JSON array a page script receives.
nlohmann::json PageArgsToJson(const std::vector<PageArg>& args);

/// The hosting page. This base checks the function name; implementations make the call. The
/// arguments travel as data, never pasted into script text.
class HostPage {
public:
    virtual ~HostPage() = default;
    /// True when a hosting page exists.
    virtual bool Available() const = 0;
    /// Calls a page function with the arguments; nothing is answered here (the page answers,
    /// if at all, with a message to a named object).
    NativeCall Call(std::string_view function, std::vector<PageArg> args = {});

protected:
    virtual NativeCall DoCall(const std::string& function, const std::vector<PageArg>& args) = 0;
};

/// The desktop has no hosting page: every call answers Unsupported with a log line.
class DesktopHostPage : public HostPage {
public:
    bool Available() const override { return false; }

protected:
    NativeCall DoCall(const std::string& function, const std::vector<PageArg>& args) override;
};

/// One call that reached the recording page.
struct PageCall {
    std::string function;
    std::vector<PageArg> args;

    bool operator==(const PageCall&) const = default;
};

/// Recording hosting page for tests: keeps every call and plays a page that answers. A
/// responder set for a function name makes the page send its message back to the game.
class RecordingHostPage : public HostPage {
public:
    /// Makes the answer to a call: a message to a named object, or none.
    using Responder = std::function<std::optional<NativeMessage>(const std::vector<PageArg>&)>;

    /// messages: where the page's answers go (the platform system's queue in the engine).
    explicit RecordingHostPage(NativeMessages& messages) : messages_(messages) {}

    /// Every call in order.
    const std::vector<PageCall>& Calls() const { return calls_; }
    /// Sets how the page answers calls of one function.
    void OnCall(const std::string& function, Responder responder);
    /// Sends a message from the page to a named object of the game.
    NativeCall SendToGame(std::string object, std::string method, std::string text);

    bool Available() const override { return true; }

protected:
    NativeCall DoCall(const std::string& function, const std::vector<PageArg>& args) override;

private:
    NativeMessages& messages_;
    std::vector<PageCall> calls_;
    std::map<std::string, Responder, std::less<>> responders_;
};

}  // namespace rf
