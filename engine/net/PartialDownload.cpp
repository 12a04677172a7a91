#include "engine/net/PartialDownload.h"

#include <sys/stat.h>
#include <unistd.h>

#include <string_view>

namespace rf {
namespace {

// A validator is a short header value; a longer "validator" file is not ours.
constexpr std::size_t kMaxValidatorBytes = 1024;

}  // namespace

std::string PartialShown(const WebTransfer& t) {
    return (t.folder.Path() / t.partialName).string();
}

std::int64_t PartialSize(const WebTransfer& t) {
    struct stat info {};
    if (!t.folder.Stat(t.partialName, info) || !S_ISREG(info.st_mode)) return -1;
    return static_cast<std::int64_t>(info.st_size);
}

std::string ReadValidator(const WebTransfer& t) {
    std::string value = t.folder.ReadText(t.validatorName, kMaxValidatorBytes);
    if (value.find_first_of(std::string_view("\0\r\n", 3)) != std::string::npos) return {};
    return value;
}

// None kept: a later attempt starts over.
void KeepValidator(const WebTransfer& t, const std::string& validator) {
    if (validator.empty() || validator.size() > kMaxValidatorBytes ||
        !t.folder.WriteText(t.validatorName, validator))
        t.folder.Remove(t.validatorName);
}

void RemovePartial(const WebTransfer& t) {
    t.folder.Remove(t.partialName);
    t.folder.Remove(t.validatorName);
}

std::int64_t CloseFile(WebTransfer& t, bool sync) {
    if (t.fd < 0) return -1;
    struct stat info {};
    const std::int64_t size =
        ::fstat(t.fd, &info) == 0 ? static_cast<std::int64_t>(info.st_size) : -1;
    if (sync) ::fsync(t.fd);
    ::close(t.fd);
    t.fd = -1;
    return size;
}

}  // namespace rf
