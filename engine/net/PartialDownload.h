#pragma once
// A download's partial file and the validator kept beside it, from which a later attempt
// resumes. Internal to the web layer.

#include <cstdint>
#include <string>

#include "engine/net/WebTransfer.h"

namespace rf {

/// The size of a download's partial file, when it is a plain file; -1 otherwise.
std::int64_t PartialSize(const WebTransfer& t);
/// The validator kept beside the partial file; empty when none.
std::string ReadValidator(const WebTransfer& t);
/// Keeps the validator beside the partial file for a later resume (none: removes it).
void KeepValidator(const WebTransfer& t, const std::string& validator);
/// Removes the partial file and its validator.
void RemovePartial(const WebTransfer& t);
/// The partial file's path, for messages.
std::string PartialShown(const WebTransfer& t);
/// Closes the partial file (flushed to disk first when sync); returns its size, -1 when none
/// was open.
std::int64_t CloseFile(WebTransfer& t, bool sync);

}  // namespace rf
