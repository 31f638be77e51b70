#include "platform/prefs.h"

namespace ne {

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

void Prefs::put(const std::string& key, Value v) {
    values_[key] = std::move(v);
    persist();
}

void Prefs::DeleteKey(const std::string& key) {
    if (values_.erase(key) != 0) persist();
}

}  // namespace ne
