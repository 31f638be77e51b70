#include "platform/data_lock.h"

#include <fcntl.h>
#include <unistd.h>
#ifndef __EMSCRIPTEN__
#include <sys/file.h>
#endif

#include <cerrno>
#include <cstring>

#include "platform/fs.h"
#include "platform/player_texts.h"

namespace ne {

bool DataLock::acquire(const std::string& dir, std::string* error) {
    release();
#ifndef __EMSCRIPTEN__
    std::string path = dir + "/" + kFileName;
    auto fail = [&](const char* text, int e) {
        if (error) *error = texts::fill(text, {{"dir", dir}, {"reason", std::strerror(e)}});
        return false;
    };
    // Never through a planted link; the file's contents do not matter.
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0600);
    if (fd < 0) return fail(texts::kDataDirLockFailed, errno);
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        int e = errno;
        ::close(fd);
        return fail(e == EWOULDBLOCK ? texts::kDataDirInUse : texts::kDataDirLockFailed, e);
    }
    fd_ = fd;
#else
    (void)error;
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
