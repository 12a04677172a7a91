// JSON texts that reach the game's JSON helper from outside (native messages, page answers,
// stored records): read as objects and as a record with nested members.
#include "FuzzEngine.h"
#include "game/app/BuildInfo.h"
#include "game/common/JsonHelper.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
    std::string_view text = rf::fuzz::AsText(data, size);
    rf::fuzz::Guarded([&] { (void)ringfall::JsonHelper::ParseObject(text); });
    rf::fuzz::Guarded([&] {
        auto info = ringfall::JsonHelper::Deserialize<ringfall::BuildInfo>(text);
        if (info) (void)ringfall::JsonHelper::Serialize(*info, true);
    });
    return 0;
}
