#include "platform/data_lock.h"

#include <fcntl.h>
#include <unistd.h>
#ifndef __EMSCRIPTEN__
#include <sys/file.h>
#endif

#include <cerrno>
#include <cstring>

#include "platform/fs.h"

namespace ne {

bool DataLock::acquire(const std::string& dir, std::string* error, Wording* why) {
    release();
#ifndef __EMSCRIPTEN__
    std::string path = dir + "/" + kFileName;
    auto fail = [&](const char* key, int e) {
        Wording w = Wording::of(key, {{"dir", dir}, {"reason", std::strerror(e)}});
        if (error) *error = english(w);
        if (why) *why = std::move(w);
        return false;
    };
    // Never through a planted link; the file's contents do not matter.
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0600);
    if (fd < 0) return fail("ne_data_dir_lock_failed", errno);
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        int e = errno;
        ::close(fd);
        return fail(e == EWOULDBLOCK ? "ne_data_dir_in_use" : "ne_data_dir_lock_failed", e);
    }
    fd_ = fd;
#else
    (void)error;
    (void)why;
#endif
    // Ours now: no other copy is writing, so any temporary file is a leftover.
    remove_stale_temp_files(dir);
    return true;
}

void DataLock::release() {
    if (fd_ < 0) return;
    ::close(fd_);  // closing drops the lock
    fd_ = -1;
}

}  // namespace ne
