// Scripted input files (--input): lines of frame, event and arguments.
#include "FuzzEngine.h"
#include "engine/input/InputScript.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
    rf::fuzz::Guarded([&] { (void)rf::ParseInputScript(rf::fuzz::AsText(data, size), "fuzz"); });
    return 0;
}
