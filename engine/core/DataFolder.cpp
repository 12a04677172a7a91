/*
 * Keeps one process-wide folder for the game's files and turns relative names into paths below it.
 * Choose or SetPath settles the folder and Resolve reads it through Path, while ResolveIn takes a
 * folder from the caller. ResolveIn judges the text of a name first and then asks the file system
 * where links already on the way lead. Its answer describes the disk at that moment, and a refusal
 * comes back as a failed Result carrying the reason.
 */
#include "engine/core/DataFolder.h"

#include "engine/core/Ascii.h"
#include "engine/core/ChosenFolder.h"
#include "engine/core/GameIdentity.h"
#include "engine/core/Log.h"

#include <SDL_error.h>
#include <SDL_filesystem.h>
#include <SDL_stdinc.h>

#include <algorithm>
#include <cstdlib>
#include <system_error>

namespace rf {
namespace {

constexpr const char* kRefusedFormat = "{0}: refused file name \"{1}\": {2}";
constexpr const char* kLeadsOutFormat = "it leads out of the {0}";
constexpr std::string_view kDataFolderLabel = "Data folder";

// Built on first use, so it is ready however early another static object asks for it.
ChosenFolder& Folder() {
    static ChosenFolder folder(&DataFolder::PlatformDefault);
    return folder;
}

// True when inner lies inside outer (both normalised absolute paths).
bool IsInside(const std::filesystem::path& outer, const std::filesystem::path& inner) {
    // Compares part by part, not as text: with outer /data, the path /data/a passes but /database
    // fails, because "database" is a different part from "data". Equal paths pass too.
    auto o = outer.begin(), i = inner.begin();
    for (; o != outer.end(); ++o, ++i) {
        if (o->empty()) continue;  // a trailing separator leaves an empty last part
        if (i == inner.end() || *o != *i) return false;
    }
    return true;
}

Failure Refused(std::string_view label, std::string_view name, std::string_view why) {
    // The name may hold control bytes; keep the log line printable.
    std::string shown;
    for (char c : name) shown += (static_cast<unsigned char>(c) < 0x20) ? '?' : c;
    return Fail(Log::Format(kRefusedFormat, label, shown, why));
}

}  // namespace

std::filesystem::path DataFolder::PlatformDefault() {
    char* pref = SDL_GetPrefPath(Game().organisation.c_str(), Game().application.c_str());
    if (!pref) {
        Log::Error("Data folder: no per-user folder ({0}); using the working directory",
                   SDL_GetError());
        return std::filesystem::current_path();
    }
    // Copies the text first, because the buffer belongs to SDL and has to go back through
    // SDL_free.
    std::filesystem::path path(pref);
    SDL_free(pref);
    return path;
}

std::filesystem::path DataFolder::Choose(const std::optional<std::string>& commandLinePath) {
    return Folder().Choose(commandLinePath, Game().dataDirVariable);
}

void DataFolder::SetPath(const std::filesystem::path& folder) {
    Folder().Set(folder);
}

const std::filesystem::path& DataFolder::Path() {
    return Folder().Path();
}

const std::string& DataFolder::Problem() {
    return Folder().Problem();
}

Result<ResolvedPath> DataFolder::Resolve(std::string_view name) {
    return ResolveIn(Path(), name);
}

Result<ResolvedPath> DataFolder::ResolveIn(const std::filesystem::path& folder,
                                           std::string_view name) {
    return ResolveIn(folder, name, kDataFolderLabel);
}

Result<ResolvedPath> DataFolder::ResolveIn(const std::filesystem::path& folder,
                                           std::string_view name, std::string_view label) {
    auto Refuse = [label](std::string_view refused, std::string_view why) {
        return Refused(label, refused, why);
    };
    // Must come first, since front() below needs at least one character. The tests from here to
    // the end of the part loop read only the text, so a name they refuse is turned away before the
    // disk is consulted.
    if (name.empty()) return Refuse(name, "the name is empty");
    if (name.find('\0') != std::string_view::npos) return Refuse(name, "it holds a NUL byte");
    if (std::any_of(name.begin(), name.end(),
                    [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }))
        return Refuse(name, "it holds a control character");
    if (name.find('\\') != std::string_view::npos) return Refuse(name, "it holds a backslash");
    if (name.find(':') != std::string_view::npos) return Refuse(name, "it holds a colon");
    if (name.front() == '/') return Refuse(name, "it is an absolute path");

    // Every part between slashes must be a plain name; a trailing slash is an empty part too.
    size_t start = 0;
    // The bound is <= so that a trailing slash gets one more round. For "a/" the first part ends
    // at 1 and start becomes 2, equal to the size; the second part is then empty and the name is
    // refused. With < it would slip through.
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string_view::npos) end = name.size();
        std::string_view part = name.substr(start, end - start);
        if (part.empty()) return Refuse(name, "it has an empty part");
        if (part == "." || part == "..") return Refuse(name, "it has a \".\" or \"..\" part");
        start = end + 1;
    }

    std::error_code ec;
    // The root is resolved the same way as the joined path below. Were the folder itself reached
    // through a link and left unresolved, good names would seem to lie outside it.
    std::filesystem::path root = std::filesystem::weakly_canonical(folder, ec);
    if (ec) root = std::filesystem::absolute(folder).lexically_normal();
    // This path is the one returned, with links inside the folder left as they were named; the
    // resolved one serves only for the comparison.
    std::filesystem::path joined = root / std::filesystem::path(std::string(name));
    // Resolve symbolic links that already exist on the way: one pointing outside is refused.
    std::filesystem::path real = std::filesystem::weakly_canonical(joined, ec);
    if (ec) return Refuse(name, ec.message());
    if (!IsInside(root, real))
        return Refuse(name, Log::Format(kLeadsOutFormat, AsciiLowered(label)));
    // A link whose target is missing is not resolved above, so where it leads cannot be judged.
    std::filesystem::path part = root;
    // Walks down from the root one piece at a time. symlink_status looks at the link itself while
    // exists follows it, so a link that fails exists is a dangling one. The walk ends at the first
    // missing piece, as nothing can lie below it.
    for (const auto& piece : std::filesystem::path(std::string(name))) {
        part /= piece;
        std::filesystem::file_status status = std::filesystem::symlink_status(part, ec);
        if (ec || status.type() == std::filesystem::file_type::not_found) break;
        if (std::filesystem::is_symlink(status) && !std::filesystem::exists(part, ec))
            return Refuse(name, "a symbolic link on the way points nowhere");
    }

    ResolvedPath result;
    result.path = joined;
    result.root = root;
    result.name = std::string(name);
    return result;
}

}  // namespace rf
