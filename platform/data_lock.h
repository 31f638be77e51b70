#pragma once
// One running copy of the game per data folder: an advisory lock on a file in
// the folder, held for as long as this object lives. The web build has only
// one copy and no file locks: there it always succeeds.
#include <string>

#include "platform/player_texts.h"

namespace ne {

class DataLock {
public:
    DataLock() = default;
    DataLock(const DataLock&) = delete;
    DataLock& operator=(const DataLock&) = delete;
    ~DataLock() { release(); }

    // Takes the folder, then removes the temporary files a killed run left
    // there. False when another copy holds it or the lock file cannot be
    // made; `error` then says why in English, `why` for the player.
    bool acquire(const std::string& dir, std::string* error = nullptr, Wording* why = nullptr);
    void release();
    bool held() const { return fd_ >= 0; }

    static constexpr const char* kFileName = "nestegg.lock";

private:
    int fd_ = -1;
};

}  // namespace ne
