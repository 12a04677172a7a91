// Messages from the phone's native side: the desktop feed file and the hub's dispatch.
#include "FuzzEngine.h"
#include "engine/platform/NativeMessages.h"
#include "game/native/messages/UNotificationCenter.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
    rf::fuzz::SharedEngine();
    std::string_view text = rf::fuzz::AsText(data, size);
    rf::fuzz::Guarded([&] { (void)rf::ParseNativeMessageFeed(text, "fuzz"); });
    static bool started = (ringfall::UNotificationCenter::Init(), true);
    (void)started;
    if (auto* hub = ringfall::UNotificationCenter::Instance())
        rf::fuzz::Guarded([&] { hub->Dispatch(std::string(text)); });
    return 0;
}
