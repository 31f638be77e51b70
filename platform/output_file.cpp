/*
 * Checks an output path first and writes content to it later. open settles which of two routes
 * write takes: a pipe or character device is opened at once and held in fd_, while for a regular
 * or absent file fd_ stays negative and write_file_atomic does the work. So open must succeed
 * before write, and a held descriptor serves one write.
 */
#include "platform/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>

#include "platform/fs.h"

namespace ne {
namespace {

// Gives false so a caller can refuse in one return; why may be null.
bool refuse(Wording* why, Wording w) {
    if (why) *why = std::move(w);
    return false;
}

Wording system_failure(const char* key, const std::string& file, int e) {
    return Wording::of(key, {{"file", file}, {"reason", std::strerror(e)}});
}

// out.txt gives ".", /out.txt gives "/" and a/out.txt gives "a".
std::string folder_of(const std::string& path) {
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

OutputFile::~OutputFile() {
    if (fd_ >= 0) ::close(fd_);
}

bool OutputFile::open(const std::string& path, Wording* why) {
    path_ = path;
    if (path.empty()) return refuse(why, Wording::of("ne_file_missing", {{"file", path}}));
    struct stat st {};
    // lstat looks at the path itself, so a symbolic link shows up as a link and is refused rather
    // than followed.
    if (::lstat(path.c_str(), &st) == 0) {
        if (S_ISLNK(st.st_mode)) return refuse(why, Wording::of("ne_output_link", {{"file", path}}));
        if (S_ISFIFO(st.st_mode) || S_ISCHR(st.st_mode)) {
            // A reader that goes away must give an error here, not end the program.
            if (S_ISFIFO(st.st_mode)) std::signal(SIGPIPE, SIG_IGN);
            int fd;
            do fd = ::open(path.c_str(), O_WRONLY | O_NOCTTY | O_NOFOLLOW | O_CLOEXEC);
            while (fd < 0 && errno == EINTR);
            if (fd < 0) return refuse(why, system_failure("ne_cannot_write", path, errno));
            // What was opened must still be what was looked at.
            struct stat got {};
            if (::fstat(fd, &got) != 0 || got.st_ino != st.st_ino || got.st_dev != st.st_dev) {
                ::close(fd);
                return refuse(why, Wording::of("ne_output_moved", {{"file", path}}));
            }
            fd_ = fd;
            return true;
        }
        if (!S_ISREG(st.st_mode))
            return refuse(why, Wording::of("ne_output_kind", {{"file", path}, {"what", file_kind_key(st.st_mode), true}}));
    } else if (errno != ENOENT) {
        return refuse(why, system_failure("ne_cannot_write", path, errno));
    }
    // A file: it is replaced by a temporary one renamed over it, which needs
    // a folder that takes new files.
    std::string dir = folder_of(path);
    struct stat ds {};
    if (::stat(dir.c_str(), &ds) != 0) return refuse(why, Wording::of("ne_file_missing", {{"file", dir}}));
    if (!S_ISDIR(ds.st_mode)) return refuse(why, Wording::of("ne_not_a_folder", {{"file", dir}}));
    if (::access(dir.c_str(), W_OK | X_OK) != 0) return refuse(why, system_failure("ne_cannot_write", dir, errno));
    return true;
}

bool OutputFile::write(const std::string& content, Wording* why) {
    if (fd_ < 0) {
        // Something may have been put at the path since it was checked.
        struct stat st {};
        // A path with nothing at it passes, since the file may not exist yet.
        if (::lstat(path_.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
            return refuse(why, Wording::of("ne_output_moved", {{"file", path_}}));
        return write_file_atomic(path_, content, nullptr, why);
    }
    // On failure fd_ stays set and the destructor closes it.
    if (!write_all(fd_, content)) return refuse(why, system_failure("ne_cannot_write", path_, errno));
    int fd = fd_;
    // Cleared before the close so the destructor can't close the same number again, which may by
    // then belong to another file.
    fd_ = -1;
    if (::close(fd) != 0 && errno != EINTR) return refuse(why, system_failure("ne_cannot_close", path_, errno));
    return true;
}

}  // namespace ne
