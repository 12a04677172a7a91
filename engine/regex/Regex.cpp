#include "engine/regex/Regex.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <fmt/format.h>
#include <pcre2.h>

#include "engine/core/Log.h"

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

// What one search may still spend. PCRE2's limits apply to each start position alone, and a
// search starts again at every position, so a text that almost matches everywhere costs the
// limit times its length; this budget is carried over all the attempts of one search.
struct SearchBudget {
    long left = Regex::kSearchBudget;
    PCRE2_SIZE attempt = PCRE2_UNSET;  // start of the attempt seen last
    PCRE2_SIZE position = 0;           // where that attempt stood at its last item
};

// Called before every item of a search pattern (auto-callouts). Charges the item, and the
// characters the attempt moved forward since its last item: a repeat that scans far runs as one
// item, and an attempt at every position of a long run would otherwise cost nothing here.
int ChargeSearch(pcre2_callout_block* block, void* data) {
    auto& budget = *static_cast<SearchBudget*>(data);
    if (block->start_match != budget.attempt) {
        budget.attempt = block->start_match;
        budget.position = block->start_match;
    }
    long cost = 1;
    if (block->current_position > budget.position)
        cost += static_cast<long>(block->current_position - budget.position);
    budget.position = block->current_position;
    budget.left -= cost;
    return budget.left < 0 ? PCRE2_ERROR_MATCHLIMIT : 0;
}

struct MatchContextFree {
    void operator()(pcre2_match_context* context) const { pcre2_match_context_free(context); }
};

// The limits, and the callout of a search with its budget: per thread, as the budget is.
pcre2_match_context* ThreadMatchContext() {
    thread_local std::unique_ptr<pcre2_match_context, MatchContextFree> context = [] {
        std::unique_ptr<pcre2_match_context, MatchContextFree> made(
            pcre2_match_context_create(nullptr));
        if (made) {
            pcre2_set_match_limit(made.get(), Regex::kMatchLimit);
            pcre2_set_depth_limit(made.get(), Regex::kDepthLimit);
        }
        return made;
    }();
    return context.get();
}

bool Reported(std::string_view text, std::string_view pattern, RegexOutcome outcome) {
    if (outcome == RegexOutcome::LimitHit)
        Log::Warning("Regex: \"{0}\" gave up on a text of {1} bytes (its work limit ran out)",
                     pattern, text.size());
    else if (outcome == RegexOutcome::TooLong)
        Log::Warning("Regex: \"{0}\" not run on a text of {1} bytes (longer than {2})", pattern,
                     text.size(), Regex::kMaxInputBytes);
    return outcome == RegexOutcome::Matched;
}

}  // namespace

struct Regex::Compiled {
    pcre2_code* code = nullptr;
    ~Compiled() {
        if (code) pcre2_code_free(code);
    }
};

Regex::Regex(Key, std::string pattern, Scope scope)
    : pattern_(std::move(pattern)), scope_(scope), compiled_(std::make_unique<Compiled>()) {
    uint32_t options = PCRE2_UTF | PCRE2_UCP;
    // Validation: "$" is the very end, never before a final line feed. A validation is one
    // attempt, which the match limit bounds; a search is charged as it goes.
    options |= scope == Scope::Whole ? PCRE2_DOLLAR_ENDONLY : PCRE2_AUTO_CALLOUT;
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
    pcre2_match_context* context = ThreadMatchContext();
    if (!context) return RegexOutcome::LimitHit;
    SearchBudget budget;
    pcre2_set_callout(context, scope_ == Scope::Search ? &ChargeSearch : nullptr, &budget);
    const int rc = pcre2_match(compiled_->code, reinterpret_cast<PCRE2_SPTR>(text.data()),
                               text.size(), 0, options, ThreadMatchData(), context);
    if (rc >= 0) return RegexOutcome::Matched;
    if (rc == PCRE2_ERROR_NOMATCH) return RegexOutcome::NotMatched;
    if (rc == PCRE2_ERROR_MATCHLIMIT || rc == PCRE2_ERROR_DEPTHLIMIT || rc == PCRE2_ERROR_HEAPLIMIT)
        return RegexOutcome::LimitHit;
    return RegexOutcome::BadInput;
}

bool IsMatch(std::string_view text, std::string_view pattern) {
    return Reported(text, pattern, Regex::Get(pattern, Regex::Scope::Search)->Run(text));
}

bool IsFullMatch(std::string_view text, std::string_view pattern) {
    return Reported(text, pattern, Regex::Get(pattern, Regex::Scope::Whole)->Run(text));
}

}  // namespace rf
