#include "engine/regex/Regex.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <fmt/format.h>
#include <pcre2.h>

#include <map>
#include <mutex>
#include <utility>

namespace rf {

namespace {

// Patterns come from the code, so the cache stays small; the bound only guards against a caller
// that builds patterns from data. Entries handed out stay alive in their holders.
constexpr std::size_t kMaxCachedPatterns = 512;

struct MatchDataFree {
    void operator()(pcre2_match_data* data) const { pcre2_match_data_free(data); }
};

// One pair of offsets is enough to learn whether a run matched (a run that matched but had no
// room for every group still reports success), so one match block per thread serves all patterns.
pcre2_match_data* ThreadMatchData() {
    thread_local std::unique_ptr<pcre2_match_data, MatchDataFree> data(
        pcre2_match_data_create(1, nullptr));
    return data.get();
}

}  // namespace

struct Regex::Compiled {
    pcre2_code* code = nullptr;
    pcre2_match_context* context = nullptr;
    ~Compiled() {
        if (context) pcre2_match_context_free(context);
        if (code) pcre2_code_free(code);
    }
};

Regex::Regex(Key, std::string pattern, Scope scope)
    : pattern_(std::move(pattern)), scope_(scope), compiled_(std::make_unique<Compiled>()) {
    uint32_t options = PCRE2_UTF | PCRE2_UCP;
    // Validation: "$" is the very end, never before a final line feed.
    if (scope == Scope::Whole) options |= PCRE2_DOLLAR_ENDONLY;
    int code = 0;
    PCRE2_SIZE offset = 0;
    compiled_->code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern_.data()), pattern_.size(),
                                    options, &code, &offset, nullptr);
    if (!compiled_->code) {
        PCRE2_UCHAR message[256];
        pcre2_get_error_message(code, message, sizeof message);
        throw RegexError(fmt::format("pattern \"{}\" does not compile at {}: {}", pattern_, offset,
                                     reinterpret_cast<const char*>(message)));
    }
    compiled_->context = pcre2_match_context_create(nullptr);
    if (!compiled_->context) throw RegexError("regex: out of memory");
    pcre2_set_match_limit(compiled_->context, kMatchLimit);
    pcre2_set_depth_limit(compiled_->context, kDepthLimit);
}

Regex::~Regex() = default;

std::shared_ptr<const Regex> Regex::Get(std::string_view pattern, Scope scope) {
    using Cache = std::map<std::string, std::shared_ptr<const Regex>, std::less<>>;
    static std::mutex mutex;
    static Cache caches[2];  // by scope
    Cache& cache = caches[scope == Scope::Whole ? 1 : 0];
    std::lock_guard lock(mutex);
    if (auto found = cache.find(pattern); found != cache.end()) return found->second;
    auto regex = std::make_shared<const Regex>(Key{}, std::string(pattern), scope);
    if (cache.size() >= kMaxCachedPatterns) cache.clear();
    cache.emplace(std::string(pattern), regex);
    return regex;
}

RegexOutcome Regex::Run(std::string_view text) const {
    if (text.size() > kMaxInputBytes) return RegexOutcome::TooLong;
    const uint32_t options = scope_ == Scope::Whole ? (PCRE2_ANCHORED | PCRE2_ENDANCHORED) : 0;
    const int rc = pcre2_match(compiled_->code, reinterpret_cast<PCRE2_SPTR>(text.data()),
                               text.size(), 0, options, ThreadMatchData(), compiled_->context);
    if (rc >= 0) return RegexOutcome::Matched;
    if (rc == PCRE2_ERROR_NOMATCH) return RegexOutcome::NotMatched;
    if (rc == PCRE2_ERROR_MATCHLIMIT || rc == PCRE2_ERROR_DEPTHLIMIT || rc == PCRE2_ERROR_HEAPLIMIT)
        return RegexOutcome::LimitHit;
    return RegexOutcome::BadInput;
}

bool IsMatch(std::string_view text, std::string_view pattern) {
    return Regex::Get(pattern, Regex::Scope::Search)->Run(text) == RegexOutcome::Matched;
}

bool IsFullMatch(std::string_view text, std::string_view pattern) {
    return Regex::Get(pattern, Regex::Scope::Whole)->Run(text) == RegexOutcome::Matched;
}

}  // namespace rf
