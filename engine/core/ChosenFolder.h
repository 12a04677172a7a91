#pragma once
// A per-user folder chosen once at start-up, as the data and cache folders are: the command-line
// path when given, else an environment variable, else the platform's default.

#include <filesystem>
#include <optional>
#include <string>

namespace rf {

/// The choice and the current path of one such folder.
class ChosenFolder {
public:
    using DefaultPath = std::filesystem::path (*)();

    /// label names the folder in log lines ("Data folder"); platformDefault gives its default.
    ChosenFolder(const char* label, DefaultPath platformDefault)
        : label_(label), platformDefault_(platformDefault) {}

    /// Picks the folder: commandLinePath when given, else the variable's value, else the
    /// default. Creates it when missing; returns the chosen path.
    const std::filesystem::path& Choose(const std::optional<std::string>& commandLinePath,
                                        const std::string& variable);
    /// Sets the folder directly (creating it when missing).
    void Set(const std::filesystem::path& folder);
    /// The current folder; the default when none was chosen yet.
    const std::filesystem::path& Path();

private:
    std::filesystem::path Prepare(const std::filesystem::path& folder) const;

    const char* label_;
    DefaultPath platformDefault_;
    std::optional<std::filesystem::path> current_;
};

}  // namespace rf
