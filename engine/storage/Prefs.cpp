/*
 * Forwards each static preference call to whichever store is installed at that moment, or to an
 * in-memory one when there is none. TemporaryPrefs swaps in its own store and puts the earlier one
 * back when it ends, so nested instances must end in reverse order.
 */
#include "engine/storage/Prefs.h"

#include "engine/core/GameIdentity.h"
#include "engine/core/Log.h"

#include <cstdlib>
#include <system_error>

namespace rf {
namespace {

PrefsStore*& Installed() {
    static PrefsStore* installed = nullptr;
    return installed;
}

// This store is not opened on a file here, so Save on it reports success and its values last only
// as long as the process.
PrefsStore& MemoryStore() {
    static PrefsStore memory;
    return memory;
}

}  // namespace

// Swaps the pointer only: no values move between stores, and the installed store must outlive its
// use.
PrefsStore* Prefs::Install(PrefsStore* store) {
    PrefsStore* previous = Installed();
    Installed() = store;
    return previous;
}

PrefsStore& Prefs::Store() {
    return Installed() ? *Installed() : MemoryStore();
}

int32_t Prefs::GetInt(std::string_view key, int32_t fallback) {
    return Store().GetInt(key, fallback);
}
void Prefs::SetInt(std::string_view key, int32_t value) {
    Store().SetInt(key, value);
}
float Prefs::GetFloat(std::string_view key, float fallback) {
    return Store().GetFloat(key, fallback);
}
void Prefs::SetFloat(std::string_view key, float value) {
    Store().SetFloat(key, value);
}
std::string Prefs::GetString(std::string_view key, std::string_view fallback) {
    return Store().GetString(key, fallback);
}
void Prefs::SetString(std::string_view key, std::string_view value) {
    Store().SetString(key, value);
}
bool Prefs::HasKey(std::string_view key) {
    return Store().HasKey(key);
}
void Prefs::DeleteKey(std::string_view key) {
    Store().DeleteKey(key);
}
void Prefs::DeleteAll() {
    Store().DeleteAll();
}
bool Prefs::Save() {
    return Store().Commit();
}

TemporaryPrefs::TemporaryPrefs() {
    std::error_code ec;
    std::string pattern =
        (std::filesystem::temp_directory_path(ec) / (Game().name + "-prefs-XXXXXX")).string();
    // mkdtemp replaces the X characters inside pattern itself, so it needs a writable string. On
    // failure folder_ stays empty and the store is installed unopened, holding values in memory.
    if (char* made = mkdtemp(pattern.data())) folder_ = made;
    if (folder_.empty())
        Log::Error("Preferences: cannot make a temporary folder");
    else
        store_.Open(folder_ / PrefsStore::kFileName);
    previous_ = Prefs::Install(&store_);
}

TemporaryPrefs::~TemporaryPrefs() {
    // The facade lets go of the store before it closes, and closing comes before the folder is
    // removed because Close may still write there.
    Prefs::Install(previous_);
    store_.Close();
    std::error_code ec;
    if (!folder_.empty()) std::filesystem::remove_all(folder_, ec);
}

void TemporaryPrefs::Reopen() {
    // Close commits pending changes, and Open then clears the values and reads them back from the
    // file.
    store_.Close();
    if (!folder_.empty()) store_.Open(folder_ / PrefsStore::kFileName);
}

}  // namespace rf
