#pragma once
// A file the user names for a program's output (an export, a report, a
// figure). What stands at the path decides how it is written: a regular file
// (or nothing yet) is replaced crash-safely, a pipe or a character device is
// written through, anything else is refused with a message. A device is never
// replaced by a file, and a symbolic link is refused rather than followed or
// replaced, in any part of the path: the folder is opened once, one component
// at a time without following links, and the file is written relative to it,
// so a folder swapped for a link while the program works changes nothing. A
// read-only file is replaced only when the command says so.
#include <string>
#include <vector>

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
    // a file's folder must exist and take files, a read-only file needs
    // `replace_read_only`. False with `why` otherwise.
    bool open(const std::string& path, Wording* why, bool replace_read_only = false);
    // Whether the output is one of `names` in the folder `dir`, or a file
    // whose name begins with one of them and a "." (the copies and temporary
    // files the game keeps beside them), or another name of one of them.
    bool is_among(const std::string& dir, const std::vector<std::string>& names) const;
    // Writes all of `content`; false with `why` when it could not.
    bool write(const std::string& content, Wording* why);
    const std::string& path() const { return path_; }

private:
    std::string path_;
    std::string name_;  // within the folder
    int dir_ = -1;      // the folder, open (a file's output)
    int fd_ = -1;       // a pipe or a device, written through
};

// Whether two paths name the same output (the same file or the same name in
// the same folder), looked at before either is opened.
bool same_output(const std::string& a, const std::string& b);

}  // namespace ne
