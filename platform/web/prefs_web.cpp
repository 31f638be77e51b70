// localStorage holds only texts. A text stays as it is, so "Save_string" is
// the web record itself; integers are decimal digits and floats always carry a
// "." or an exponent, so each reads back as the type it was written with.
// A text that looks like a number therefore comes back as that number; no key
// of the game holds such a text.
#include "platform/web/prefs_web.h"

#include <emscripten.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/log.h"

namespace {

// Every key with its text, as a JSON object; "!" and the reason when the
// storage cannot be read at all.
EM_JS(char*, ne_storage_read_all, (), {
    var out;
    try {
        var s = window.localStorage, all = {};
        for (var i = 0; i < s.length; i++) {
            var k = s.key(i);
            if (k !== null) all[k] = s.getItem(k);
        }
        out = JSON.stringify(all);
    } catch (e) {
        out = "!" + String(e && e.name ? e.name + ": " + e.message : e);
    }
    var size = lengthBytesUTF8(out) + 1;
    var mem = _malloc(size);
    if (mem) stringToUTF8(out, mem, size);
    return mem;
});

// Null when written, else the reason (malloc'd). A null value deletes the key.
EM_JS(char*, ne_storage_write, (const char* key, int key_len, const char* value, int value_len, int remove), {
    try {
        var k = UTF8ToString(key, key_len);
        if (remove) window.localStorage.removeItem(k);
        else window.localStorage.setItem(k, UTF8ToString(value, value_len));
        return 0;
    } catch (e) {
        var why = String(e && e.name ? e.name + ": " + e.message : e);
        var size = lengthBytesUTF8(why) + 1;
        var mem = _malloc(size);
        if (mem) stringToUTF8(why, mem, size);
        return mem;
    }
});

std::string take(char* raw) {
    if (raw == nullptr) return {};
    std::string s(raw);
    std::free(raw);
    return s;
}

bool all_digits(const std::string& s, size_t from) {
    if (from >= s.size()) return false;
    for (size_t i = from; i < s.size(); ++i)
        if (s[i] < '0' || s[i] > '9') return false;
    return true;
}

// What a stored text is: an integer, a float or a text.
ne::Prefs::Value classify(const std::string& s) {
    size_t start = (!s.empty() && s[0] == '-') ? 1 : 0;
    if (all_digits(s, start) && s.size() - start <= 10 && !(s[start] == '0' && s.size() - start > 1)) {
        long long v = std::strtoll(s.c_str(), nullptr, 10);
        if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()) return static_cast<int>(v);
        return s;
    }
    // A JSON number with a fraction or an exponent, nothing around it.
    if (s.find_first_of(".eE") != std::string::npos && s.find_first_not_of("0123456789+-.eE") == std::string::npos) {
        nlohmann::json j = nlohmann::json::parse(s, nullptr, false);
        if (!j.is_discarded() && j.is_number_float()) {
            double d = j.get<double>();
            if (std::isfinite(d) && std::fabs(d) <= std::numeric_limits<float>::max()) return static_cast<float>(d);
        }
    }
    return s;
}

std::string float_text(float f) {
    char buf[48];
    for (int prec = 6; prec <= 9; ++prec) {
        std::snprintf(buf, sizeof buf, "%.*g", prec, static_cast<double>(f));
        if (std::strtof(buf, nullptr) == f) break;
    }
    std::string s = buf;
    if (std::isfinite(f) && s.find_first_of(".eE") == std::string::npos) s += ".0";
    return s;
}

class LocalStoragePrefs : public ne::Prefs {
public:
    LocalStoragePrefs() {
        std::string all = take(ne_storage_read_all());
        if (all.empty() || all[0] == '!') {
            unusable_ = all.empty() ? std::string("out of memory") : all.substr(1);
            ne::warn("the browser's storage cannot be used (" + unusable_ + "): nothing will be kept");
            return;
        }
        nlohmann::json j = nlohmann::json::parse(all, nullptr, false);
        if (!j.is_object()) return;
        for (auto it = j.begin(); it != j.end(); ++it)
            if (it.value().is_string()) values_[it.key()] = classify(it.value().get<std::string>());
    }

protected:
    bool persist_change(const std::string& key, const Value* v) override {
        std::string text;
        if (v != nullptr) {
            if (auto* i = std::get_if<int>(v)) text = std::to_string(*i);
            else if (auto* f = std::get_if<float>(v)) text = float_text(*f);
            else text = std::get<std::string>(*v);
        }
        std::string err = take(ne_storage_write(key.data(), static_cast<int>(key.size()), text.data(),
                                                static_cast<int>(text.size()), v == nullptr ? 1 : 0));
        if (!err.empty()) {
            // A dragged slider writes many times: say it once until a write works again.
            if (!failing_) ne::warn("settings not saved: " + err);
            failing_ = true;
            last_error_ = err;
            return false;
        }
        failing_ = false;
        return true;
    }

private:
    std::string unusable_;
    bool failing_ = false;
};

}  // namespace

namespace ne::web {
std::unique_ptr<Prefs> make_local_storage_prefs() { return std::make_unique<LocalStoragePrefs>(); }
}  // namespace ne::web
