// png_check FILE [MIN_COLOURS]: fails when a screenshot is blank, i.e. has
// fewer distinct colours than MIN_COLOURS (default 16) or one colour covering
// nearly all of it. Prints the size and the colour count.
#include <stb/stb_image.h>

#include <cstdio>
#include <cstdlib>
#include <unordered_map>

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: png_check FILE [MIN_COLOURS]\n");
        return 2;
    }
    long min_colours = argc > 2 ? std::strtol(argv[2], nullptr, 10) : 16;
    int w = 0, h = 0, n = 0;
    unsigned char* px = stbi_load(argv[1], &w, &h, &n, 3);
    if (px == nullptr) {
        std::fprintf(stderr, "png_check: cannot read %s: %s\n", argv[1], stbi_failure_reason());
        return 1;
    }
    std::unordered_map<unsigned, long> count;
    long total = static_cast<long>(w) * h;
    for (long i = 0; i < total; ++i) {
        const unsigned char* p = px + i * 3;
        ++count[(unsigned(p[0]) << 16) | (unsigned(p[1]) << 8) | p[2]];
    }
    stbi_image_free(px);
    long top = 0;
    for (auto& [c, k] : count)
        if (k > top) top = k;
    double share = total > 0 ? static_cast<double>(top) / static_cast<double>(total) : 1.0;
    std::printf("%s: %dx%d, %zu colours, commonest %.1f%%\n", argv[1], w, h, count.size(), share * 100);
    if (static_cast<long>(count.size()) < min_colours || share > 0.995) {
        std::fprintf(stderr, "png_check: %s looks blank\n", argv[1]);
        return 1;
    }
    return 0;
}
