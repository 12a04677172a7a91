// Counts pixels of a PNG for whole-program runs that check a screenshot.
//
//   png_probe FILE X0 Y0 X1 Y1 '#RRGGBB' TOLERANCE   pixels in the box near the colour
//   png_probe --diff A B X0 Y0 X1 Y1 [DY]             pixels in the box that differ (the box
//                                                     DY rows lower in B)
//
// Boxes are in pixels from the top-left corner, X1 and Y1 excluded. The count is printed.

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/Image.h"
#include "engine/render/ImageCodec.h"
#include "engine/ui/Color.h"

namespace {

bool Load(const char* path, rf::Image& image) {
    rf::Result<rf::Image> loaded = rf::LoadImageFile(path);
    if (loaded) {
        image = std::move(*loaded);
        return true;
    }
    std::fprintf(stderr, "png_probe: %s\n", loaded.Error().c_str());
    return false;
}

const std::uint8_t* At(const rf::Image& image, int x, int y) {
    return &image.pixels[(std::size_t(y) * std::size_t(image.width) + std::size_t(x)) * 4];
}

}  // namespace

int main(int argc, char** argv) {
    const bool diff = (argc == 8 || argc == 9) && std::string(argv[1]) == "--diff";
    if (!diff && argc != 8) {
        std::fprintf(stderr,
                     "usage: png_probe FILE X0 Y0 X1 Y1 '#RRGGBB' TOLERANCE\n"
                     "       png_probe --diff A B X0 Y0 X1 Y1 [DY]\n");
        return 2;
    }
    rf::Image a, b;
    if (!Load(argv[diff ? 2 : 1], a) || (diff && !Load(argv[3], b))) return 1;
    int box[4];
    for (int i = 0; i < 4; ++i) box[i] = std::atoi(argv[(diff ? 4 : 2) + i]);
    const int shift = diff && argc == 9 ? std::atoi(argv[8]) : 0;
    if (box[0] < 0 || box[1] < 0 || box[2] > a.width || box[3] > a.height ||
        (diff && (b.width != a.width || b.height != a.height || box[1] + shift < 0 ||
                  box[3] + shift > b.height))) {
        std::fprintf(stderr, "png_probe: the box or the sizes do not fit\n");
        return 2;
    }
    std::optional<rf::Color32> colour;
    int tolerance = 0;
    if (!diff) {
        colour = rf::ParseHexColor(argv[6]);
        tolerance = std::atoi(argv[7]);
        if (!colour) {
            std::fprintf(stderr, "png_probe: bad colour '%s'\n", argv[6]);
            return 2;
        }
    }
    long count = 0;
    for (int y = box[1]; y < box[3]; ++y)
        for (int x = box[0]; x < box[2]; ++x) {
            const std::uint8_t* p = At(a, x, y);
            if (diff) {
                const std::uint8_t* q = At(b, x, y + shift);
                count += p[0] != q[0] || p[1] != q[1] || p[2] != q[2];
            } else {
                count += std::abs(p[0] - colour->r) <= tolerance &&
                         std::abs(p[1] - colour->g) <= tolerance &&
                         std::abs(p[2] - colour->b) <= tolerance;
            }
        }
    std::printf("%ld\n", count);
    return 0;
}
