// The native preference store: one JSON object in the data directory, written
// out whole after every change. Integers, floats and texts keep their types
// through the file (a float is always written with a decimal point or an
// exponent, so it reads back as a float).
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/fs.h"
#include "platform/log.h"
#include "platform/prefs.h"

namespace ne {
namespace {

class FilePrefs : public Prefs {
public:
    FilePrefs(std::string data_dir, bool read_only)
        : path_(std::move(data_dir) + "/prefs.json"), read_only_(read_only), keep_off_(read_only) {
        read();
    }

protected:
    bool persist() override {
        if (keep_off_) return false;
        nlohmann::json j = nlohmann::json::object();
        for (const auto& [key, v] : values_) {
            if (auto* i = std::get_if<int>(&v)) j[key] = *i;
            else if (auto* f = std::get_if<float>(&v)) j[key] = static_cast<double>(*f);  // NaN is written as null
            else j[key] = std::get<std::string>(v);
        }
        std::string err;
        if (!write_file_atomic(path_, j.dump(2) + "\n", &err)) {
            // A dragged slider writes many times: say it once until a write works again.
            if (!failing_) warn("settings not saved: " + err);
            failing_ = true;
            return false;
        }
        failing_ = false;
        return true;
    }

private:
    void read() {
        // A pipe, a folder or an oversized file in the way is as bad as a
        // damaged file, and is never waited on or read whole.
        FileRead r = read_regular_file(path_, kPrefsFileLimit);
        if (r.problem == ReadProblem::Missing) return;
        if (!r.text) return damaged(r.error, true);
        const std::string* text = &*r.text;
        nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
        if (j.is_discarded()) return damaged("not valid JSON");
        if (!j.is_object()) return damaged("not a JSON object");
        for (auto it = j.begin(); it != j.end(); ++it) {
            const nlohmann::json& v = it.value();
            if (v.is_number_integer()) {
                // Both signed and unsigned JSON integers; out of int32 they are not ours.
                if (v.is_number_unsigned()) {
                    auto u = v.get<uint64_t>();
                    if (u <= static_cast<uint64_t>(std::numeric_limits<int>::max())) values_[it.key()] = static_cast<int>(u);
                } else {
                    auto s = v.get<int64_t>();
                    if (s >= std::numeric_limits<int>::min() && s <= std::numeric_limits<int>::max())
                        values_[it.key()] = static_cast<int>(s);
                }
            } else if (v.is_number_float()) {
                double d = v.get<double>();
                if (std::isfinite(d) && std::fabs(d) <= std::numeric_limits<float>::max())
                    values_[it.key()] = static_cast<float>(d);
            } else if (v.is_string()) {
                values_[it.key()] = v.get<std::string>();
            }
            // Other kinds (null, bool, arrays, objects) are nobody's setting: left out.
        }
    }

    // `why` names the file itself when `whole` is set.
    void damaged(const std::string& why, bool whole = false) {
        const std::string what = whole ? why : path_ + " is unreadable (" + why + ")";
        values_.clear();
        // Only what goes on to write the settings keeps a damaged file aside.
        if (read_only_) return warn(what + ": using default settings");
        // Under a name of its own: a file kept from an earlier damage stays.
        std::string bad;
        Wording failed;
        if (keep_aside(path_, bad, &failed))
            warn(what + ": starting with default settings, old file kept as " + bad);
        else {
            // The damaged file could not be moved: leave it alone rather than overwrite it.
            keep_off_ = true;
            warn(what + ": using default settings, not saved (" + english(failed) + ")");
        }
    }

    std::string path_;
    bool failing_ = false;
    bool read_only_ = false;  // never written, a damaged file left where it is
    bool keep_off_ = false;
};

}  // namespace

std::unique_ptr<Prefs> make_file_prefs(const std::string& data_dir) { return std::make_unique<FilePrefs>(data_dir, false); }
std::unique_ptr<Prefs> read_file_prefs(const std::string& data_dir) { return std::make_unique<FilePrefs>(data_dir, true); }

}  // namespace ne
