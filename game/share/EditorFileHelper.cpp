#include "game/share/EditorFileHelper.h"

#include <algorithm>
#include <vector>

#include "engine/core/Ascii.h"
#include "engine/core/DataFolder.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace ringfall {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kMetaSuffix = ".meta";

// Entries of a folder sorted by name, so "the first" is the same on every system.
std::vector<fs::directory_entry> SortedEntries(const fs::path& folder) {
    std::vector<fs::directory_entry> entries;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) entries.push_back(entry);
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
        return a.path().filename() < b.path().filename();
    });
    return entries;
}

bool IsMeta(const fs::path& file) {
    return rf::AsciiLowered(file.filename().string()).ends_with(kMetaSuffix);
}

void CopyInto(const fs::path& source, const fs::path& destination, bool skipMeta,
              bool& skippedLink) {
    for (const fs::directory_entry& entry : SortedEntries(source)) {
        const fs::path target = destination / entry.path().filename();
        if (entry.is_symlink()) {
            rf::Log::Warning("EditorFileHelper: symbolic link {0} skipped", entry.path().string());
            skippedLink = true;
        } else if (entry.is_directory()) {
            if (!fs::exists(target)) fs::create_directory(target);
            CopyInto(entry.path(), target, skipMeta, skippedLink);
        } else if (!(skipMeta && IsMeta(entry.path()))) {
            fs::copy_file(entry.path(), target, fs::copy_options::overwrite_existing);
        }
    }
}

// The real path without a trailing separator.
fs::path Normal(const fs::path& p) {
    fs::path c = fs::weakly_canonical(p);
    if (!c.has_filename() && c.has_parent_path()) c = c.parent_path();
    return c;
}

}  // namespace

bool EditorFileHelper::NameMatches(std::string_view name, std::string_view pattern) {
    // Greedy matching with one back-track point for the last '*'.
    std::size_t n = 0, p = 0, star = std::string_view::npos, resume = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
            ++n;
            ++p;
        } else if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            resume = n;
        } else if (star != std::string_view::npos) {
            p = star + 1;
            n = ++resume;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

bool EditorFileHelper::FindFileInDataFolders(std::string_view pattern, std::string& outPath) {
    outPath.clear();
    if (pattern.empty() || pattern.find_first_of("/\\") != std::string_view::npos ||
        pattern.find("..") != std::string_view::npos) {
        rf::Log::Warning("EditorFileHelper: pattern refused: it must name files of one folder");
        return false;
    }
    const fs::path root = rf::DataFolder::Path();
    std::vector<fs::path> folders{root};
    for (const fs::directory_entry& entry : SortedEntries(root))
        if (!entry.is_symlink() && entry.is_directory()) folders.push_back(entry.path());
    for (const fs::path& folder : folders) {
        for (const fs::directory_entry& entry : SortedEntries(folder)) {
            if (entry.is_symlink() || !entry.is_regular_file()) continue;
            if (NameMatches(entry.path().filename().string(), pattern)) {
                outPath = entry.path().string();
                return true;
            }
        }
    }
    return false;
}

bool EditorFileHelper::CopyDirectory(const fs::path& source, const fs::path& destination,
                                     bool skipMeta) {
    std::error_code ec;
    if (!fs::is_directory(source, ec)) return false;
    if (fs::is_symlink(source, ec)) {
        rf::Log::Warning("EditorFileHelper: the source {0} is a symbolic link", source.string());
        return false;
    }
    const fs::path from = Normal(source);
    const fs::path to = Normal(destination);
    // A destination inside the source would copy itself into itself without end.
    auto [fromEnd, toAt] = std::mismatch(from.begin(), from.end(), to.begin(), to.end());
    if (fromEnd == from.end()) {
        rf::Log::Warning("EditorFileHelper: {0} lies inside the source {1}; nothing copied",
                         destination.string(), source.string());
        return false;
    }
    if (!fs::is_directory(destination))
        throw fs::filesystem_error("destination folder does not exist", destination,
                                   std::make_error_code(std::errc::no_such_file_or_directory));
    bool skippedLink = false;
    CopyInto(source, destination, skipMeta, skippedLink);
    return !skippedLink;
}

}  // namespace ringfall
