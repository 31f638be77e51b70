/*
 * Copies the back buffer into memory as RGB bytes and encodes them as a PNG; a step that fails
 * ends the call with its own message.
 */
#include "frontends/desktop/screenshot.h"

#include <GL/gl.h>
#include <stb/stb_image_write.h>

#include <vector>

namespace desk {

std::string write_screenshot(const std::string& path, int width, int height) {
    if (width <= 0 || height <= 0) return "the window has no size";
    std::vector<unsigned char> px(static_cast<size_t>(width) * static_cast<size_t>(height) * 3);
    for (int i = 0; i < 16 && glGetError() != GL_NO_ERROR; ++i) {
    }  // earlier errors are not this read's
    glReadBuffer(GL_BACK);
    // Rows must be packed without padding to fit px: at width 5 a row is 15 bytes, but the default
    // alignment of 4 would space rows 16 apart and run past the end.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, px.data());
    if (glGetError() != GL_NO_ERROR) return "cannot read the window's pixels";
    // OpenGL's rows run bottom to top.
    stbi_flip_vertically_on_write(1);
    int ok = stbi_write_png(path.c_str(), width, height, 3, px.data(), width * 3);
    // The flip flag is global to stb, so other PNG writes would come out upside down if it stayed
    // set.
    stbi_flip_vertically_on_write(0);
    if (!ok) return "cannot write " + path;
    return {};
}

}  // namespace desk
