/*
 * Gathers one board's address and codes, first from the JSON file and then from environment
 * variables laid over it. A missing file or member leaves fields empty, while a malformed file
 * discards everything read from it. Complete then decides whether the result can be used for
 * requests.
 */
#include "game/social/dreamlo/DreamloSettings.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/core/Ascii.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "game/social/dreamlo/DreamloUrls.h"

namespace ringfall {

namespace {

constexpr const char* kUnreadableText =
    "Dreamlo Settings Unreadable: {0} is not a JSON object of string members";

std::string Environment(const std::string& name) {
    const char* value = std::getenv(name.c_str());
    // getenv gives null for an unset variable; it becomes "", so Load treats unset and empty
    // alike.
    return value ? value : "";
}

// A string member, or "" when absent; a member of another kind makes the file unreadable.
bool ReadString(const rf::Json& object, const char* key, std::string& out) {
    // An absent or null member succeeds and leaves out untouched.
    auto it = object.find(key);
    if (it == object.end() || it->is_null()) return true;
    if (!it->is_string()) return false;
    out = it->get<std::string>();
    return true;
}

bool ReadFile(std::string_view board, const std::filesystem::path& file,
              DreamloBoardSettings& out) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return true;  // no file: settings may come from the environment
    std::stringstream text;
    text << in.rdbuf();
    // The parser's own message may quote the file, codes included: it is never logged.
    rf::Result<rf::Json> root = rf::json::TryParse(text.str());
    if (!root || !root->is_object() || !ReadString(*root, "serviceBaseUrl", out.serviceBaseUrl))
        return false;
    auto boards = root->find("boards");
    if (boards == root->end() || boards->is_null()) return true;
    if (!boards->is_object()) return false;
    auto entry = boards->find(std::string(board));
    if (entry == boards->end()) return true;
    // The address may already be in out when a code fails here, for example when publicCode is a
    // number; Load drops such partial results. A board entry that is null also fails, unlike a
    // null "boards".
    return entry->is_object() && ReadString(*entry, "publicCode", out.publicCode) &&
           ReadString(*entry, "privateCode", out.privateCode);
}

}  // namespace

bool DreamloBoardSettings::Complete() const {
    // Both codes are required, even though a read uses only the public one.
    return DreamloUrls::IsValidBase(serviceBaseUrl) && !publicCode.empty() && !privateCode.empty();
}

std::string DreamloSettings::CodeVariable(std::string_view board, std::string_view which) {
    std::string name = "RINGFALL_DREAMLO_";
    // Works byte by byte: "Main-2" with "PUBLIC" gives RINGFALL_DREAMLO_MAIN_2_PUBLIC_CODE. "Main
    // 2" gives the same name, so two such boards would share their variables.
    for (char c : board) name += rf::IsAsciiAlnum(c) ? rf::AsciiUpper(c) : '_';
    name += '_';
    name += which;
    name += "_CODE";
    return name;
}

DreamloBoardSettings DreamloSettings::Load(std::string_view board,
                                           const std::filesystem::path& folder) {
    DreamloBoardSettings s;
    if (!ReadFile(board, folder / kFileName, s)) {
        rf::Log::Warning(kUnreadableText, kFileName);
        s = {};
    }
    // Runs after the reset, so the environment still works beside an unreadable file. Each value
    // is replaced on its own, and an empty variable does not erase the file's value.
    if (std::string v = Environment(kBaseUrlVariable); !v.empty()) s.serviceBaseUrl = v;
    if (std::string v = Environment(CodeVariable(board, "PUBLIC")); !v.empty()) s.publicCode = v;
    if (std::string v = Environment(CodeVariable(board, "PRIVATE")); !v.empty()) s.privateCode = v;
    return s;
}

}  // namespace ringfall
