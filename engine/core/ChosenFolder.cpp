/*
 * Settles on one folder, creates it and records whether it can be used. Choose, Set and a first
 * Path all go through Prepare, which renews problem_ along with the path.
 */
#include "engine/core/ChosenFolder.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace rf {

const std::filesystem::path& ChosenFolder::Choose(const std::optional<std::string>& commandLinePath,
                                                  const std::string& variable) {
    // An empty command-line path or variable counts as not given.
    if (commandLinePath && !commandLinePath->empty()) {
        Set(*commandLinePath);
    } else if (const char* env = std::getenv(variable.c_str()); env && *env) {
        Set(env);
    } else {
        Set(platformDefault_());
    }
    return *current_;
}

void ChosenFolder::Set(const std::filesystem::path& folder) {
    current_ = Prepare(folder);
}

const std::filesystem::path& ChosenFolder::Path() {
    // Asking for the path before any choice creates the default folder as a side effect.
    if (!current_) current_ = Prepare(platformDefault_());
    return *current_;
}

// Returns a path even on failure; problem_ alone tells that it cannot be used. Creating entries in
// a folder takes both write and search permission, hence the two access flags.
std::filesystem::path ChosenFolder::Prepare(const std::filesystem::path& folder) {
    std::error_code ec;
    std::filesystem::path absolute = std::filesystem::absolute(folder, ec);
    if (ec) absolute = folder;
    problem_.clear();
    std::filesystem::create_directories(absolute, ec);
    if (ec)
        problem_ = "it cannot be made (" + ec.message() + ")";
    else if (!std::filesystem::is_directory(absolute, ec))
        problem_ = "it is not a folder";
    else if (::access(absolute.c_str(), W_OK | X_OK) != 0)
        problem_ = std::string("it cannot be written (") + std::strerror(errno) + ")";
    return absolute.lexically_normal();
}

}  // namespace rf
