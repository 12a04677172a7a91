// Values read back from the preferences file: a stored file is outside input, so any key may
// hold any type and any value. The first byte picks the key, the second the stored type.
#include <cstring>

#include "FuzzEngine.h"
#include "engine/core/DateTime.h"
#include "engine/storage/Prefs.h"
#include "game/common/LaunchStats.h"
#include "game/common/ProfilePrefs.h"
#include "game/gameplay/GameDataManager.h"

namespace {

const char* const kKeys[] = {
    "LaunchTimes",
    "TotalLaunchedDays",
    "ContinuousLaunchedDays",
    "FirstLaunchDateTimeTicks",
    "LastLaunchDateTimeTicks",
    "Default:Level",
    "Default:TopScore",
    "Default:TotalScore",
    "Default:Date",
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
    rf::fuzz::SharedEngine();
    if (size < 2) return 0;
    const char* key = kKeys[data[0] % std::size(kKeys)];
    std::string_view rest = rf::fuzz::AsText(data + 2, size - 2);
    switch (data[1] % 3) {
        case 0: {
            std::int32_t v = 0;
            std::memcpy(&v, rest.data(), std::min(rest.size(), sizeof v));
            rf::Prefs::SetInt(key, v);
            break;
        }
        case 1: {
            float v = 0;
            std::memcpy(&v, rest.data(), std::min(rest.size(), sizeof v));
            rf::Prefs::SetFloat(key, v);
            break;
        }
        default:
            rf::Prefs::SetString(key, rest);
    }
    rf::fuzz::Guarded([&] {
        using ringfall::LaunchStats;
        (void)LaunchStats::GetFirstLaunchDateTime();
        (void)LaunchStats::GetLastLaunchDateTime();
        (void)LaunchStats::GetTimeSinceFirstLaunch();
        LaunchStats::CountLaunch();
        (void)ringfall::ProfilePrefs::GetDateTime("Date");
        auto& progress = ringfall::GameDataManager::Shared();
        progress.NextLevel();
        progress.OnLevelWon(1000);
        (void)progress.CurrentLevel();
    });
    rf::Prefs::DeleteAll();
    return 0;
}
