// Line splitting of the text files, the same on every platform.
#include <string>
#include <vector>

#include "platform/fs.h"

namespace ne {

std::vector<std::string> split_lines(const std::string& text) {
    // Each line copied once, from where it starts to its break (a save file
    // is read three times an input by the fuzz targets).
    std::vector<std::string> lines;
    const char* p = text.data();
    const size_t n = text.size();
    size_t start = 0;
    // Room for every line first: a save file has some four hundred, and a
    // vector grown a line at a time moves them all again and again.
    size_t breaks = 0;
    for (size_t i = 0; i < n; ++i) breaks += p[i] == '\n' || p[i] == '\r';
    lines.reserve(breaks + 1);
    for (size_t i = 0; i < n; ++i) {
        const char c = p[i];
        if (c != '\n' && c != '\r') continue;
        lines.emplace_back(p + start, i - start);
        if (c == '\r' && i + 1 < n && p[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < n) lines.emplace_back(p + start, n - start);
    return lines;
}

}  // namespace ne
