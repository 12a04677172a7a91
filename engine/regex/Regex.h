#pragma once
// Regular expressions on PCRE2: UTF-8 patterns with Unicode properties ("\w" and "\d" match
// letters and digits of every script), compiled once and cached, run under a match limit, a
// depth limit and an input length cap, and a search (which tries every start position) under a
// work budget for all its attempts together, so no input can make a match run away.
//
//     if (rf::IsFullMatch(name, kUserNamePattern)) Accept(name);   // validation: whole text
//     if (rf::IsMatch(line, "[1-9][0-9]{4,}")) ...                   // search: anywhere

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace rf {

/// A pattern that does not compile; the message names the pattern and the place.
class RegexError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

/// How a match run ended.
enum class RegexOutcome {
    Matched,
    NotMatched,
    TooLong,   ///< the input is longer than Regex::kMaxInputBytes; not run
    LimitHit,  ///< the match, depth or search work limit stopped the run
    BadInput,  ///< the input is not well-formed UTF-8
};

/// A compiled pattern. Get one through Regex::Get; it is immutable and may be shared.
class Regex {
public:
    /// Longest input run, in bytes; longer inputs never match.
    static constexpr std::size_t kMaxInputBytes = 64 * 1024;
    /// Backtracking steps allowed per attempt (one start position).
    static constexpr unsigned kMatchLimit = 1'000'000;
    /// Work allowed for a whole search, over all its start positions: one unit per pattern item
    /// tried and per character a step moves forward (about 15 ms for 1,000,000 here).
    static constexpr long kSearchBudget = 2'000'000;
    /// Nesting depth of backtracking allowed per run.
    static constexpr unsigned kDepthLimit = 10'000;

    /// Whether a run looks anywhere in the text or must cover the whole text.
    enum class Scope { Search, Whole };

    /// The cached compiled form of the pattern for that scope; compiles it on first use. Throws
    /// RegexError when the pattern does not compile.
    static std::shared_ptr<const Regex> Get(std::string_view pattern, Scope scope);

    ~Regex();
    Regex(const Regex&) = delete;
    Regex& operator=(const Regex&) = delete;

    /// Runs the pattern over the text.
    RegexOutcome Run(std::string_view text) const;
    /// The pattern as written.
    const std::string& Pattern() const { return pattern_; }

    /// Tag that keeps construction to Get (public so the cache can make_shared).
    struct Key {
        explicit Key() = default;
    };
    /// Compiles; use Get.
    Regex(Key, std::string pattern, Scope scope);

private:
    std::string pattern_;
    Scope scope_;
    struct Compiled;
    std::unique_ptr<Compiled> compiled_;
};

/// True when the pattern matches somewhere in the text (a search: "^" and "$" anchor only where
/// the pattern writes them). A run the limits stop, or a text past the length cap, gives false
/// with a warning. Throws RegexError for a pattern that does not compile.
bool IsMatch(std::string_view text, std::string_view pattern);

/// True when the pattern matches the whole text, as validation needs: the match must start at
/// the first character and end at the last, and "$" does not accept a final line feed. Limits
/// as for IsMatch. Throws RegexError for a pattern that does not compile.
bool IsFullMatch(std::string_view text, std::string_view pattern);

}  // namespace rf
