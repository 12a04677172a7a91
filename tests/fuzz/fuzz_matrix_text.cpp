// Map matrices of the spawners: grids of cell values and stack-height lists.
#include "FuzzEngine.h"
#include "game/level/MatrixProviders.h"
#include "game/level/MatrixUnitSpawner.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
    std::string_view text = rf::fuzz::AsText(data, size);
    rf::fuzz::Guarded([&] {
        int rows = 0, columns = 0;
        std::vector<int> cells = ringfall::MatrixUnitSpawner::MatrixString2Arr(text, rows, columns);
        (void)cells;
        (void)ringfall::MatrixUnitSpawnerIntStack::IntStack2Matrix(text);
    });
    return 0;
}
