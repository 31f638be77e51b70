#include "platform/prefs.h"

namespace ne {

bool Prefs::ExchangeString(const std::string& key, std::string& v) {
    auto it = values_.find(key);
    std::string* held = it == values_.end() ? nullptr : std::get_if<std::string>(&it->second);
    if (held == nullptr) {
        // Nothing to hand back: stored as SetString stores it.
        if (!put(key, v)) return false;
        v.clear();
        return true;
    }
    held->swap(v);
    // A change like any other: readers that keep what they read under the
    // stamp must look again.
    stamp_ = next_stamp();
    if (persist_change(key, &it->second)) return true;
    // Not stored: the game must not go on believing it was.
    held->swap(v);
    return false;
}

}  // namespace ne
