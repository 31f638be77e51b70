#pragma once
// Key-value preference store of integers, floats and strings. A key holding a
// value of another type than asked for counts as absent.
#include <cstdint>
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

    // False when the store could not be written: the previous value is kept,
    // in memory too, so what the game reads back is what the store holds.
    bool SetInt(const std::string& key, int v) { return put(key, v); }
    bool SetFloat(const std::string& key, float v) { return put(key, v); }
    bool SetString(const std::string& key, const std::string& v) { return put(key, v); }
    // SetString for a long text written again and again (the month's web
    // record): the store takes `v` without a copy and hands back in `v` the
    // text the key held before (empty if none), whose room the caller then
    // reuses. Refused, the store keeps its text and `v` its own.
    bool ExchangeString(const std::string& key, std::string& v);
    bool DeleteKey(const std::string& key);
    // Why the last refused write failed, when the store can tell (the browser's
    // storage names its error); empty otherwise.
    const std::string& last_error() const { return last_error_; }

    const std::map<std::string, Value>& all() const { return values_; }
    // A number that no other store and no other state of this one carries
    // (every change takes a new one), so a reader that keeps what it read
    // under it knows it still holds without asking the store again.
    uint64_t stamp() const { return stamp_; }

protected:
    // Called after the in-memory map took a change of `key` (`v` null: the key
    // was deleted); false undoes the change. A store that writes single
    // entries overrides this; one that writes itself out whole keeps persist().
    virtual bool persist_change(const std::string& key, const Value* v);
    // Persisting stores write themselves out here; false when that failed.
    virtual bool persist() { return true; }
    std::map<std::string, Value> values_;
    std::string last_error_;

private:
    bool put(const std::string& key, Value v);
    static uint64_t next_stamp();
    uint64_t stamp_ = next_stamp();
};

// Kept in memory only: tests and the web build's stand-in.
class MemoryPrefs : public Prefs {};

// prefs.json in the data directory, rewritten crash-safely on every change.
std::unique_ptr<Prefs> make_file_prefs(const std::string& data_dir);
// The same settings for a command that only looks: changes stay in memory and
// a damaged file is left where it is.
std::unique_ptr<Prefs> read_file_prefs(const std::string& data_dir);

}  // namespace ne
