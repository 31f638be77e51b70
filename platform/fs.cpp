/*
 * Reads, writes, renames and cleans up files so that a failure leaves the old file in place and
 * comes with a reason for the player. Reads go through read_regular_file, which accepts regular
 * files up to a size limit. Writes go through atomic_at: a temporary file beside the target is
 * filled, synced and then renamed over it. Temporary files left by a killed run are recognised by
 * their name and removed later. Many messages take their reason from errno, so it has to reach
 * step_failed unchanged.
 */
#include "platform/fs.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>

#include "platform/player_texts.h"

namespace ne {
namespace {
// Read by atomic_at and keep_aside, which then fail before they touch the disk; remove_file and
// rename_file do not look at it.
bool g_fail_writes = false;

// Sets both words of a failure, when asked for.
bool failed(std::string* error, Wording* why, Wording w) {
    // The English text is made first because the next step moves the wording away. The constant
    // false lets callers write "return failed(...)".
    if (error) *error = english(w);
    if (why) *why = std::move(w);
    return false;
}
// "cannot <do> <file>: <the system's reason>", with errno as it is now.
Wording step_failed(const char* key, const std::string& file) {
    return Wording::of(key, {{"file", file}, {"reason", std::strerror(errno)}});
}
}  // namespace

void set_write_failure_for_tests(bool fail) { g_fail_writes = fail; }

std::string default_data_dir() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // A relative value is ignored, so the folder does not depend on where the program was started.
    // With neither variable usable the result is "./.local/share/nestegg".
    if (xdg != nullptr && xdg[0] == '/') return std::string(xdg) + "/nestegg";
    const char* home = std::getenv("HOME");
    std::string base = (home != nullptr && home[0] != '\0') ? home : ".";
    return base + "/.local/share/nestegg";
}

bool ensure_dir(const std::string& dir, std::string* error, Wording* why) {
    // An empty name counts as success and creates nothing.
    if (dir.empty()) return true;
    std::string partial;
    size_t pos = 0;
    while (pos != std::string::npos) {
        // Starting one past the last slash skips a leading one: "/a/b" makes "/a" first, then
        // "/a/b" when no further slash is found and substr takes the whole name.
        pos = dir.find('/', pos + 1);
        partial = dir.substr(0, pos);
        if (partial.empty()) continue;
        // EEXIST is also what a plain file of that name gives, so the stat after the loop still
        // has to confirm a folder.
        if (::mkdir(partial.c_str(), 0755) != 0 && errno != EEXIST)
            return failed(error, why, step_failed("ne_cannot_create", partial));
    }
    struct stat st {};
    if (::stat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        return failed(error, why, Wording::of("ne_not_a_folder", {{"file", dir}}));
    return true;
}

bool file_exists(const std::string& path) {
    struct stat st {};
    // stat follows links, so a link to a regular file counts, while one that leads nowhere does
    // not.
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool path_exists(const std::string& path) {
    struct stat st {};
    // lstat looks at the name itself, so even a link that leads nowhere counts as taken.
    return ::lstat(path.c_str(), &st) == 0;
}

// Returns the key of a text, not the text itself, so that the kind can be worded in the player's
// language.
const char* file_kind_key(unsigned mode) {
    if (S_ISDIR(mode)) return "ne_kind_folder";
    if (S_ISFIFO(mode)) return "ne_kind_pipe";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "ne_kind_device";
    if (S_ISSOCK(mode)) return "ne_kind_socket";
    return "ne_kind_other";
}

namespace {

// Rounds down to whole units: 1536 bytes reads "1 KB", and one byte short of a megabyte reads
// "1023 KB".
std::string size_text(uint64_t bytes) {
    if (bytes >= (1u << 20)) return std::to_string(bytes >> 20) + " MB";
    if (bytes >= 1024) return std::to_string(bytes >> 10) + " KB";
    return std::to_string(bytes) + " bytes";
}

// Leaves the text unset, which is how callers tell a refusal from an empty file that was read
// well.
FileRead refused(ReadProblem p, Wording why) {
    FileRead r;
    r.problem = p;
    r.error = english(why);
    r.why = std::move(why);
    return r;
}

FileRead not_regular(const std::string& path, mode_t mode) {
    return refused(ReadProblem::NotRegular, Wording::of("ne_file_not_regular", {{"file", path}, {"what", file_kind_key(mode), true}}));
}

FileRead too_large(const std::string& path, uint64_t size, size_t limit) {
    return refused(ReadProblem::TooLarge, Wording::of("ne_file_too_large", {{"file", path},
                                                                            {"size", size_text(size)},
                                                                            {"limit", size_text(limit)}}));
}

FileRead open_failed(const std::string& path, int e) {
    // ENOTDIR means that a part of the path before the last is not a folder, so the file cannot
    // exist either.
    if (e == ENOENT || e == ENOTDIR) return refused(ReadProblem::Missing, Wording::of("ne_file_missing", {{"file", path}}));
    if (e == EACCES || e == EPERM) return refused(ReadProblem::Denied, Wording::of("ne_file_denied", {{"file", path}}));
    return refused(ReadProblem::Failed, Wording::of("ne_file_failed", {{"file", path}, {"reason", std::strerror(e)}}));
}

}  // namespace

FileRead read_regular_file(const std::string& path, size_t max_bytes) {
    // A look first, so that a device is not even opened; the open itself never
    // waits for a pipe's writer, and fstat checks what was really opened.
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return open_failed(path, errno);
    if (!S_ISREG(st.st_mode)) return not_regular(path, st.st_mode);
    if (static_cast<uint64_t>(st.st_size) > max_bytes) return too_large(path, static_cast<uint64_t>(st.st_size), max_bytes);
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return open_failed(path, errno);
    if (::fstat(fd, &st) != 0) {
        // Saved first, because close may change errno.
        int e = errno;
        ::close(fd);
        return open_failed(path, e);
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        return not_regular(path, st.st_mode);
    }
    if (static_cast<uint64_t>(st.st_size) > max_bytes) {
        ::close(fd);
        return too_large(path, static_cast<uint64_t>(st.st_size), max_bytes);
    }
    // Sizes can lie (files of /proc say 0, a file can grow): the limit also
    // holds while reading.
    std::string out;
    // The size has passed the limit check, so this reserves at most max_bytes.
    out.reserve(static_cast<size_t>(st.st_size));
    char buf[65536];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            int e = errno;
            ::close(fd);
            return refused(ReadProblem::Failed, Wording::of("ne_file_failed", {{"file", path}, {"reason", std::strerror(e)}}));
        }
        if (n == 0) break;
        // Checked before appending, so the text never grows past the limit. A file of exactly
        // max_bytes is accepted, as the next read returns 0.
        if (out.size() + static_cast<size_t>(n) > max_bytes) {
            ::close(fd);
            return too_large(path, out.size() + static_cast<size_t>(n), max_bytes);
        }
        out.append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
    FileRead r;
    r.text = std::move(out);
    return r;
}

std::optional<std::string> read_file(const std::string& path, std::string* error, size_t max_bytes) {
    FileRead r = read_regular_file(path, max_bytes);
    // The error is written on failure alone; after a success it keeps whatever the caller had in
    // it.
    if (!r.text && error) *error = r.error;
    return std::move(r.text);
}

namespace {

constexpr const char kTempMark[] = ".tmp-";
constexpr size_t kTempSuffix = 10;
constexpr const char kTempAlphabet[] = "abcdefghijklmnopqrstuvwxyz0123456789";

// Names for temporary files: unpredictable, so no one can plant a file under
// the next one, and different in every process. Not the game's random source,
// whose draws must not move.
std::string temp_suffix() {
    // Seeded once per process; later calls go on with the same sequence.
    static std::mt19937_64 gen = [] {
        std::random_device rd;
        std::seed_seq seq{rd(), rd(), static_cast<unsigned>(::getpid()),
                          static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count())};
        return std::mt19937_64(seq);
    }();
    std::string s;
    for (size_t i = 0; i < kTempSuffix; ++i) s.push_back(kTempAlphabet[gen() % (sizeof kTempAlphabet - 1)]);
    return s;
}

// Accepts a nonempty name, the mark and exactly ten letters of the alphabet. For
// "save.json.tmp-abc123def4" the mark is at 9, and 9 + 5 + 10 is the full length of 24. A change
// to the mark, length or alphabet makes older leftovers unrecognisable.
bool is_temp_name(const std::string& name) {
    size_t at = name.rfind(kTempMark);
    if (at == std::string::npos || at == 0 || name.size() != at + sizeof kTempMark - 1 + kTempSuffix) return false;
    for (size_t i = at + sizeof kTempMark - 1; i < name.size(); ++i)
        if (std::strchr(kTempAlphabet, name[i]) == nullptr) return false;
    return true;
}

}  // namespace

// One write may take only part of the data, so it repeats until nothing is left. On failure errno
// holds the reason and part of the content may already be written; the descriptor stays open for
// the caller.
bool write_all(int fd, const std::string& content) {
    const char* p = content.data();
    size_t left = content.size();
    while (left > 0) {
        ssize_t w = ::write(fd, p, left);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) {
            // A write that returns 0 does not set errno, so a reason is supplied for the message.
            if (w == 0) errno = ENOSPC;
            return false;
        }
        p += w;
        left -= static_cast<size_t>(w);
    }
    return true;
}

namespace {

// The crash-safe write, in the folder `dirfd` (AT_FDCWD: `name` is a path);
// `shown` is the file as the player is told of it.
bool atomic_at(int dirfd, const std::string& name, const std::string& shown, const std::string& content,
               std::string* error, Wording* why) {
    if (g_fail_writes) {
        // step_failed reads errno, so the pretended failure needs one.
        errno = ENOSPC;
        return failed(error, why, step_failed("ne_cannot_write", shown));
    }
    // O_EXCL and O_NOFOLLOW: a name someone planted (a link to another file)
    // is never written through; a taken name just means another try.
    std::string tmp;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        tmp = name + kTempMark + temp_suffix();
        fd = ::openat(dirfd, tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        // Only a taken name is worth another try; other errors would come back with a new name
        // too.
        if (fd < 0 && errno != EEXIST) break;
    }
    // tmp begins with name, so this cuts out the added suffix and puts it after the name the
    // player knows.
    const std::string tmp_shown = shown + tmp.substr(name.size());
    if (fd < 0) return failed(error, why, step_failed("ne_cannot_create", tmp_shown));
    // Builds the message before close and unlink can disturb errno, removes the temporary file,
    // then puts errno back for the caller.
    auto fail = [&](const char* key, const std::string& file) {
        failed(error, why, step_failed(key, file));
        int e = errno;
        if (fd >= 0) ::close(fd);
        ::unlinkat(dirfd, tmp.c_str(), 0);
        errno = e;
        return false;
    };
    struct stat old {};
    // The temporary file is created with 0600, so an existing target's permission bits are copied
    // over; otherwise each save would reset them. A first save keeps the narrow ones.
    if (::fstatat(dirfd, name.c_str(), &old, 0) == 0 && S_ISREG(old.st_mode) && ::fchmod(fd, old.st_mode & 07777) != 0)
        return fail("ne_cannot_set_permissions", tmp_shown);
    if (!write_all(fd, content)) return fail("ne_cannot_write", tmp_shown);
    // The data must reach the disk before the rename, or a crash could leave the final name on an
    // incomplete file.
    if (::fsync(fd) != 0) return fail("ne_cannot_sync", tmp_shown);
    int closed = ::close(fd);
    // Keeps fail from closing the same number again, which may by then belong to another file.
    fd = -1;
    if (closed != 0) return fail("ne_cannot_close", tmp_shown);
    // Both names are in the same folder, so the rename swaps the file in one step: a reader finds
    // the old content or the new, not a mixture.
    if (::renameat(dirfd, tmp.c_str(), dirfd, name.c_str()) != 0) return fail("ne_cannot_replace", shown);
    // Make the rename itself durable.
    if (dirfd != AT_FDCWD) {
        ::fsync(dirfd);
        return true;
    }
    std::string dir = name.substr(0, name.find_last_of('/'));
    if (dir.empty()) dir = ".";
    // The new file is already in place here, so a folder that cannot be opened does not turn the
    // save into a failure.
    int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

}  // namespace

bool write_file_atomic(const std::string& path, const std::string& content, std::string* error, Wording* why) {
    return atomic_at(AT_FDCWD, path, path, content, error, why);
}

// The name is resolved against dirfd, which stays open and remains the caller's; shown appears in
// messages only.
bool write_file_atomic_at(int dirfd, const std::string& name, const std::string& shown, const std::string& content,
                          Wording* why) {
    return atomic_at(dirfd, name, shown, content, nullptr, why);
}

bool remove_file(const std::string& path) { return ::unlink(path.c_str()) == 0; }

// Replaces an existing file at the new name, unlike rename_no_replace below.
bool rename_file(const std::string& from, const std::string& to, std::string* reason) {
    if (std::rename(from.c_str(), to.c_str()) == 0) return true;
    if (reason) *reason = std::strerror(errno);
    return false;
}

// The names come without the folder and in no particular order. An empty or unreadable folder name
// gives an empty list, not an error.
std::vector<std::string> regular_files_in(const std::string& dir) {
    std::vector<std::string> names;
    DIR* d = dir.empty() ? nullptr : ::opendir(dir.c_str());
    if (d == nullptr) return names;
    while (struct dirent* e = ::readdir(d)) {
        const std::string name = e->d_name;
        if (name != "." && name != ".." && file_exists(dir + "/" + name)) names.push_back(name);
    }
    ::closedir(d);
    return names;
}

namespace {
// Renames without replacing: EEXIST when `to` is taken.
int rename_no_replace(const char* from, const char* to) {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
    // The kernel checks and renames in one step. ENOSYS and EINVAL mean that the kernel or file
    // system lacks this, and only then does the fallback below run.
    if (::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0) return 0;
    if (errno != ENOSYS && errno != EINVAL) return -1;
#endif
    struct stat st {};
    if (::lstat(to, &st) == 0) {
        errno = EEXIST;
        return -1;
    }
    return std::rename(from, to);
}
}  // namespace

// The first free name, or an empty string when all kKeptNames are taken. It reserves nothing, so
// the answer holds only for the moment of the look.
std::string kept_name(const std::string& path) {
    for (int n = 1; n <= kKeptNames; ++n)
        if (!path_exists(kept_at(path, n))) return kept_at(path, n);
    return {};
}

// True with an empty kept means that there was nothing to move; true with a name tells where the
// file went.
bool keep_aside(const std::string& path, std::string& kept, Wording* why, const char* failed_key) {
    kept.clear();
    if (!path_exists(path)) return true;
    if (g_fail_writes) {
        errno = EIO;
        return failed(nullptr, why, step_failed(failed_key, kept_name(path)));
    }
    // Tries each rename directly instead of asking kept_name first, so a name taken in the
    // meantime just leads to the next number.
    for (int n = 1; n <= kKeptNames; ++n) {
        const std::string to = kept_at(path, n);
        if (rename_no_replace(path.c_str(), to.c_str()) == 0) {
            kept = to;
            return true;
        }
        if (errno == ENOENT && !path_exists(path)) return true;  // gone meanwhile
        if (errno != EEXIST && errno != ENOTEMPTY) return failed(nullptr, why, step_failed(failed_key, to));
    }
    // All the names were taken; errno is set again because the message takes its reason from it.
    errno = EEXIST;
    return failed(nullptr, why, step_failed(failed_key, kept_at(path, kKeptNames)));
}


// Call it only while holding the folder's lock, as DataLock::acquire does: a temporary file that
// another copy is still writing looks the same as a leftover.
void remove_stale_temp_files(const std::string& dir) {
    DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
    if (d == nullptr) return;
    // Collected first and deleted after the listing is closed, since removing entries during
    // readdir can affect what it returns.
    std::vector<std::string> stale;
    while (struct dirent* e = ::readdir(d)) {
        std::string name = e->d_name;
        if (is_temp_name(name)) stale.push_back(name);
    }
    ::closedir(d);
    for (const std::string& name : stale) {
        std::string p = dir + "/" + name;
        struct stat st {};
        // Files and links only (a link is removed, not what it points to).
        if (::lstat(p.c_str(), &st) == 0 && (S_ISREG(st.st_mode) || S_ISLNK(st.st_mode))) ::unlink(p.c_str());
    }
}

}  // namespace ne
