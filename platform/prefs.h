#pragma once
// Key-value preference store of integers, floats and strings. A key holding a
// value of another type than asked for counts as absent.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>

namespace ne {

class Prefs {
public:
    using Value = std::variant<int, float, std::string>;
    virtual ~Prefs() = default;

    bool HasKey(const std::string& key) const { return values_.count(key) != 0; }
    std::optional<int> GetInt(const std::string& key) const;
    std::optional<float> GetFloat(const std::string& key) const;
    std::optional<std::string> GetString(const std::string& key) const;
    // Fetch with a default, as the game mostly reads them.
    int GetInt(const std::string& key, int def) const { return GetInt(key).value_or(def); }
    float GetFloat(const std::string& key, float def) const { return GetFloat(key).value_or(def); }
    std::string GetString(const std::string& key, const std::string& def) const { return GetString(key).value_or(def); }

    void SetInt(const std::string& key, int v) { put(key, v); }
    void SetFloat(const std::string& key, float v) { put(key, v); }
    void SetString(const std::string& key, const std::string& v) { put(key, v); }
    void DeleteKey(const std::string& key);

    const std::map<std::string, Value>& all() const { return values_; }

protected:
    // Persisting stores write themselves out here; false when that failed.
    virtual bool persist() { return true; }
    std::map<std::string, Value> values_;

private:
    void put(const std::string& key, Value v);
};

// Kept in memory only: tests and the web build's stand-in.
class MemoryPrefs : public Prefs {};

// prefs.json in the data directory, rewritten crash-safely on every change.
std::unique_ptr<Prefs> make_file_prefs(const std::string& data_dir);

}  // namespace ne
