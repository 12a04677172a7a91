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

    /// platformDefault gives the folder's default.
    explicit ChosenFolder(DefaultPath platformDefault) : platformDefault_(platformDefault) {}

    /// Picks the folder: commandLinePath when given, else the variable's value, else the
    /// default. Creates it when missing; returns the chosen path.
    const std::filesystem::path& Choose(const std::optional<std::string>& commandLinePath,
                                        const std::string& variable);
    /// Sets the folder directly (creating it when missing).
    void Set(const std::filesystem::path& folder);
    /// The current folder; the default when none was chosen yet.
    const std::filesystem::path& Path();
    /// Why the current folder cannot be used (it cannot be made, is no folder or cannot be
    /// written), or empty when it can. Nothing is logged here: the engine reports it once.
    const std::string& Problem() const { return problem_; }

private:
    std::filesystem::path Prepare(const std::filesystem::path& folder);

    DefaultPath platformDefault_;
    std::optional<std::filesystem::path> current_;
    std::string problem_;
};

}  // namespace rf
