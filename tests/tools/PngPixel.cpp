// Reads pixels of a PNG for the whole-run checks (x from the left, y from the top):
//   png_pixel FILE X Y [X Y ...]          one "r g b" line per point
//   png_pixel --count FILE X Y W H R G B TOLERANCE
//                                         the number of pixels of the box within TOLERANCE of
//                                         the colour in every channel
// Status 2 on a bad file, bad arguments or a point outside the image.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/render/ImageCodec.h"

namespace {

int Usage(const char* self) {
    std::fprintf(stderr, "usage: %s FILE X Y [X Y ...]\n       %s --count FILE X Y W H R G B TOL\n",
                 self, self);
    return 2;
}

bool Load(const char* file, rf::Image& image) {
    std::string error;
    if (rf::LoadImageFile(file, image, &error)) return true;
    std::fprintf(stderr, "%s: %s\n", file, error.c_str());
    return false;
}

const unsigned char* Pixel(const rf::Image& image, int x, int y) {
    return &image.pixels[(std::size_t(y) * std::size_t(image.width) + std::size_t(x)) * 4];
}

}  // namespace

int main(int argc, char** argv) {
    rf::Image image;
    if (argc == 11 && std::strcmp(argv[1], "--count") == 0) {
        if (!Load(argv[2], image)) return 2;
        int v[8];
        for (int i = 0; i < 8; ++i) v[i] = std::atoi(argv[3 + i]);
        const int x0 = v[0], y0 = v[1], w = v[2], h = v[3];
        if (x0 < 0 || y0 < 0 || w <= 0 || h <= 0 || x0 + w > image.width || y0 + h > image.height) {
            std::fprintf(stderr, "box outside the %dx%d image\n", image.width, image.height);
            return 2;
        }
        long count = 0;
        for (int y = y0; y < y0 + h; ++y) {
            for (int x = x0; x < x0 + w; ++x) {
                const unsigned char* p = Pixel(image, x, y);
                if (std::abs(p[0] - v[4]) <= v[7] && std::abs(p[1] - v[5]) <= v[7] &&
                    std::abs(p[2] - v[6]) <= v[7])
                    ++count;
            }
        }
        std::printf("%ld\n", count);
        return 0;
    }
    if (argc < 4 || (argc - 2) % 2 != 0) return Usage(argv[0]);
    if (!Load(argv[1], image)) return 2;
    for (int i = 2; i + 1 < argc; i += 2) {
        const int x = std::atoi(argv[i]);
        const int y = std::atoi(argv[i + 1]);
        if (x < 0 || y < 0 || x >= image.width || y >= image.height) {
            std::fprintf(stderr, "point %d %d outside the %dx%d image\n", x, y, image.width,
                         image.height);
            return 2;
        }
        const unsigned char* p = Pixel(image, x, y);
        std::printf("%d %d %d\n", p[0], p[1], p[2]);
    }
    return 0;
}
