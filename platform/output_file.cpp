#include "platform/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <optional>
#include <tuple>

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

std::string name_of(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A folder below `at`, never through a link: read access where it is given,
// else only as a place (enough to look up, create and rename names in it).
int open_folder_at(int at, const char* name) {
    int fd = ::openat(at, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
#ifdef O_PATH
    if (fd < 0 && errno == EACCES) fd = ::openat(at, name, O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
#endif
    return fd;
}

bool same_file(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

}  // namespace

OutputFile::~OutputFile() {
    if (fd_ >= 0) ::close(fd_);
    if (dir_ >= 0) ::close(dir_);
}

bool OutputFile::open(const std::string& path, Wording* why, bool replace_read_only) {
    path_ = path;
    name_ = name_of(path);
    if (path.empty()) return refuse(why, Wording::of("ne_file_missing", {{"file", path}}));
    if (name_.empty() || name_ == "." || name_ == "..")
        return refuse(why, Wording::of("ne_output_kind", {{"file", path}, {"what", "ne_kind_folder", true}}));
    // The folder, one component at a time from the root (or the current
    // folder), each looked at and opened without following a link.
    const bool absolute = path[0] == '/';
    int fd = open_folder_at(AT_FDCWD, absolute ? "/" : ".");
    if (fd < 0) return refuse(why, system_failure("ne_cannot_write", absolute ? "/" : ".", errno));
    const std::string folder = path.find('/') == std::string::npos ? std::string() : folder_of(path);
    std::string walked = absolute ? "" : ".";
    size_t at = 0;
    while (at < folder.size()) {
        size_t end = folder.find('/', at);
        if (end == std::string::npos) end = folder.size();
        const std::string part = folder.substr(at, end - at);
        at = end + 1;
        if (part.empty() || part == ".") continue;
        walked = walked == "." ? part : walked + "/" + part;
        struct stat st {};
        Wording w;
        if (::fstatat(fd, part.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
            w = errno == ENOENT ? Wording::of("ne_file_missing", {{"file", walked}})
                                : system_failure("ne_cannot_write", walked, errno);
        else if (S_ISLNK(st.st_mode))
            w = Wording::of("ne_output_folder_link", {{"file", walked}});
        else if (!S_ISDIR(st.st_mode))
            w = Wording::of("ne_not_a_folder", {{"file", walked}});
        if (!w.key.empty()) {
            ::close(fd);
            return refuse(why, std::move(w));
        }
        int next = open_folder_at(fd, part.c_str());
        const int e = errno;
        ::close(fd);
        if (next < 0)
            return refuse(why, e == ELOOP ? Wording::of("ne_output_folder_link", {{"file", walked}})
                                          : system_failure("ne_cannot_write", walked, e));
        fd = next;
    }
    dir_ = fd;
    const std::string dir_shown = folder.empty() ? "." : folder;
    struct stat st {};
    if (::fstatat(dir_, name_.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
        if (S_ISLNK(st.st_mode)) return refuse(why, Wording::of("ne_output_link", {{"file", path}}));
        if (S_ISFIFO(st.st_mode) || S_ISCHR(st.st_mode)) {
            // A reader that goes away must give an error here, not end the program.
            if (S_ISFIFO(st.st_mode)) std::signal(SIGPIPE, SIG_IGN);
            int out;
            do out = ::openat(dir_, name_.c_str(), O_WRONLY | O_NOCTTY | O_NOFOLLOW | O_CLOEXEC);
            while (out < 0 && errno == EINTR);
            if (out < 0) return refuse(why, system_failure("ne_cannot_write", path, errno));
            // What was opened must still be what was looked at.
            struct stat got {};
            if (::fstat(out, &got) != 0 || !same_file(got, st)) {
                ::close(out);
                return refuse(why, Wording::of("ne_output_moved", {{"file", path}}));
            }
            fd_ = out;
            return true;
        }
        if (!S_ISREG(st.st_mode))
            return refuse(why, Wording::of("ne_output_kind", {{"file", path}, {"what", file_kind_key(st.st_mode), true}}));
        // Read-only for everyone, or for this user: replaced only when asked.
        if (!replace_read_only && ((st.st_mode & 0222) == 0 || ::faccessat(dir_, name_.c_str(), W_OK, AT_EACCESS) != 0))
            return refuse(why, Wording::of("ne_output_read_only", {{"file", path}}));
    } else if (errno != ENOENT) {
        return refuse(why, system_failure("ne_cannot_write", path, errno));
    }
    // A file is replaced by a temporary one renamed over it, which needs a
    // folder that takes new files.
    if (::faccessat(dir_, ".", W_OK | X_OK, AT_EACCESS) != 0)
        return refuse(why, system_failure("ne_cannot_write", dir_shown, errno));
    return true;
}

bool OutputFile::is_among(const std::string& dir, const std::vector<std::string>& names) const {
    if (dir_ < 0) return false;
    struct stat folder {}, here {};
    if (::stat(dir.c_str(), &folder) == 0 && ::fstat(dir_, &here) == 0 && same_file(folder, here))
        for (const std::string& n : names)
            if (name_ == n || name_.rfind(n + ".", 0) == 0) return true;
    // Another name of one of them (a hard link elsewhere).
    struct stat out {};
    const bool exists = fd_ >= 0 ? ::fstat(fd_, &out) == 0 : ::fstatat(dir_, name_.c_str(), &out, AT_SYMLINK_NOFOLLOW) == 0;
    if (!exists || !S_ISREG(out.st_mode)) return false;
    for (const std::string& n : names) {
        struct stat theirs {};
        if (::stat((dir + "/" + n).c_str(), &theirs) == 0 && same_file(theirs, out)) return true;
    }
    return false;
}

bool OutputFile::write(const std::string& content, Wording* why) {
    if (fd_ < 0) {
        if (dir_ < 0) return refuse(why, Wording::of("ne_file_missing", {{"file", path_}}));
        // Something may have been put at the name since it was checked.
        struct stat st {};
        if (::fstatat(dir_, name_.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && !S_ISREG(st.st_mode))
            return refuse(why, Wording::of("ne_output_moved", {{"file", path_}}));
        return write_file_atomic_at(dir_, name_, path_, content, why);
    }
    if (!write_all(fd_, content)) return refuse(why, system_failure("ne_cannot_write", path_, errno));
    int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0 && errno != EINTR) return refuse(why, system_failure("ne_cannot_close", path_, errno));
    return true;
}

bool same_output(const std::string& a, const std::string& b) {
    if (a == b) return true;
    // What stands at the name, else the folder and the name.
    auto where = [](const std::string& p) -> std::optional<std::tuple<dev_t, ino_t, std::string>> {
        struct stat st {};
        if (::lstat(p.c_str(), &st) == 0) return std::make_tuple(st.st_dev, st.st_ino, std::string());
        if (::stat(folder_of(p).c_str(), &st) == 0) return std::make_tuple(st.st_dev, st.st_ino, name_of(p));
        return std::nullopt;
    };
    auto x = where(a), y = where(b);
    return x && y && *x == *y;
}

}  // namespace ne
