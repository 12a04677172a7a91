// Leaderboard service answers: pipe-separated rows and their date fields.
#include "FuzzEngine.h"
#include "game/social/dreamlo/DreamloBoardText.h"
#include "game/social/dreamlo/DreamloDate.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
    std::string_view text = rf::fuzz::AsText(data, size);
    rf::fuzz::Guarded([&] {
        (void)ringfall::DreamloBoardText::Entries(text);
        (void)ringfall::DreamloDate::Parse(text);
    });
    return 0;
}
