#include "platform/prefs.h"

#include <atomic>

namespace ne {

uint64_t Prefs::next_stamp() {
    // Unique across every store and thread, and never 0, so that 0 matches
    // none. Each thread counts in a range of its own: one counter shared by
    // all would bounce between the cores of a many-threaded run at every write.
    static std::atomic<uint64_t> ranges{0};
    thread_local uint64_t next = ranges.fetch_add(1, std::memory_order_relaxed) << 40;
    return ++next;
}

std::optional<int> Prefs::GetInt(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    if (auto* v = std::get_if<int>(&it->second)) return *v;
    return std::nullopt;
}

std::optional<float> Prefs::GetFloat(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    if (auto* v = std::get_if<float>(&it->second)) return *v;
    return std::nullopt;
}

std::optional<std::string> Prefs::GetString(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    if (auto* v = std::get_if<std::string>(&it->second)) return *v;
    return std::nullopt;
}

bool Prefs::persist_change(const std::string&, const Value*) { return persist(); }

bool Prefs::put(const std::string& key, Value v) {
    stamp_ = next_stamp();
    auto it = values_.find(key);
    std::optional<Value> before;
    if (it != values_.end()) {
        before = std::move(it->second);
        it->second = std::move(v);
    } else {
        it = values_.emplace(key, std::move(v)).first;
    }
    if (persist_change(key, &it->second)) return true;
    // Not stored: the game must not go on believing it was.
    if (before) it->second = std::move(*before);
    else values_.erase(it);
    return false;
}

bool Prefs::DeleteKey(const std::string& key) {
    auto it = values_.find(key);
    if (it == values_.end()) return true;
    stamp_ = next_stamp();
    Value before = std::move(it->second);
    values_.erase(it);
    if (persist_change(key, nullptr)) return true;
    values_.emplace(key, std::move(before));
    return false;
}

}  // namespace ne
