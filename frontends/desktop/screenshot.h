#pragma once
// The back buffer as a PNG file, read before the buffers are swapped.
#include <string>

namespace desk {

// Empty on success, else what went wrong.
std::string write_screenshot(const std::string& path, int width, int height);

}  // namespace desk
