#include "engine/core/ChosenFolder.h"

#include <cstdlib>
#include <system_error>

#include "engine/core/Log.h"

namespace rf {

const std::filesystem::path& ChosenFolder::Choose(const std::optional<std::string>& commandLinePath,
                                                  const std::string& variable) {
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
    if (!current_) current_ = Prepare(platformDefault_());
    return *current_;
}

std::filesystem::path ChosenFolder::Prepare(const std::filesystem::path& folder) const {
    std::error_code ec;
    std::filesystem::path absolute = std::filesystem::absolute(folder, ec);
    if (ec) absolute = folder;
    std::filesystem::create_directories(absolute, ec);
    if (ec) Log::Error("{0}: cannot create {1}: {2}", label_, absolute.string(), ec.message());
    return absolute.lexically_normal();
}

}  // namespace rf
