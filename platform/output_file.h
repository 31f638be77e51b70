#pragma once
// A file the user names for a program's output (an export, a report, a
// figure). What stands at the path decides how it is written: a regular file
// (or nothing yet) is replaced crash-safely, a pipe or a character device is
// written through, anything else is refused with a message. A device is never
// replaced by a file, and a symbolic link is refused rather than followed or
// replaced, so the output lands only where the user pointed.
#include <string>

#include "platform/player_texts.h"

namespace ne {

class OutputFile {
public:
    OutputFile() = default;
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;
    ~OutputFile();

    // Checks the path before any work is done for it: a pipe or device is
    // opened now (a pipe waits for its reader, as a shell's redirection does),
    // a file's folder must exist and take files. False with `why` otherwise.
    bool open(const std::string& path, Wording* why);
    // Writes all of `content`; false with `why` when it could not.
    bool write(const std::string& content, Wording* why);
    const std::string& path() const { return path_; }

private:
    std::string path_;
    int fd_ = -1;  // a pipe or a device, written through
};

}  // namespace ne
