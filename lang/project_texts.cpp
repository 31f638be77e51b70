#include "lang/project_texts.h"

#include <map>

#include "lang/lang_entries.h"
#include "lang/text_manager.h"

namespace ne {
namespace {


// The project texts of one language file; read once per thread and language
// (a game runs on one thread; the balance lab runs many).
// Asked for every label every frame: looked up by index, no text built.
const std::map<std::string, std::string, std::less<>>& texts_of(int index) {
    thread_local std::map<int, std::map<std::string, std::string, std::less<>>> cache;
    const int count = static_cast<int>(Text_manager::Lang().size());
    if (index < 0 || index >= count) index = 0;
    auto it = cache.find(index);
    if (it != cache.end()) return it->second;
    static const std::map<std::string, std::string, std::less<>> none;
    // The file as the catalogue read it (each file is parsed once a thread).
    const LangEntries* entries = lang_entries(language_resource(index));
    if (entries == nullptr) return none;  // not there (yet): asked again next time
    // A file that is not well-formed has no entries: it gives the English texts.
    std::map<std::string, std::string, std::less<>> texts;
    for (const auto& [element, name] : entries->items)
        if (element.compare(0, 3, "ne_") == 0 && name && !name->empty()) texts.emplace(element, *name);
    return cache.emplace(index, std::move(texts)).first->second;
}

}  // namespace

const std::vector<std::string_view>& project_keys() {
    static const std::vector<std::string_view> keys = {
#define PROJECT_KEY(k) #k,
#include "lang/project_keys.def"
#undef PROJECT_KEY
    };
    return keys;
}

std::string project_text_in(int index, std::string_view key) {
    const auto& texts = texts_of(index);
    auto it = texts.find(key);
    return it != texts.end() ? it->second : std::string(english_text(key));
}

const std::string& ProjectLine::in(int index, std::string_view arg) {
    if (index != index_) {
        text_ = project_text_in(index, key_);
        arg_at_ = text_.find("{0}");
        index_ = index;
    }
    if (arg_at_ == std::string::npos) return text_;
    out_.assign(text_, 0, arg_at_);
    out_.append(arg).append(text_, arg_at_ + 3, std::string::npos);
    return out_;
}

std::string project_text(const Prefs* prefs, std::string_view key, std::string_view arg) {
    std::string t = project_text_in(prefs != nullptr ? language_index(*prefs) : 0, key);
    auto at = t.find("{0}");
    if (at != std::string::npos) t.replace(at, 3, arg);
    return t;
}

const char* plural_form(int index, int64_t n) {
    const auto& codes = Text_manager::Lang();
    const std::string& code = index >= 0 && static_cast<size_t>(index) < codes.size() ? codes[static_cast<size_t>(index)] : codes[0];
    const uint64_t a = n < 0 ? 0 - static_cast<uint64_t>(n) : static_cast<uint64_t>(n);
    const uint64_t ten = a % 10, hundred = a % 100;
    // Russian, Ukrainian and Polish count in three forms; French says 0 in the
    // singular; Georgian, Indonesian, Turkish and Uzbek keep the noun as it is.
    if (code == "rus" || code == "ukr") {
        if (ten == 1 && hundred != 11) return "one";
        if (ten >= 2 && ten <= 4 && (hundred < 12 || hundred > 14)) return "few";
        return "many";
    }
    if (code == "PL") {
        if (a == 1) return "one";
        if (ten >= 2 && ten <= 4 && (hundred < 12 || hundred > 14)) return "few";
        return "many";
    }
    if (code == "GE" || code == "ID" || code == "TU" || code == "UZ") return "other";
    if (code == "FR") return a <= 1 ? "one" : "other";
    return a == 1 ? "one" : "other";
}

std::string project_count(const Prefs* prefs, std::string_view base, int64_t n) {
    const int index = prefs != nullptr ? language_index(*prefs) : 0;
    std::string key(base);
    key.append("_").append(plural_form(index, n));
    std::string t = project_text_in(index, key);
    auto at = t.find("{0}");
    if (at != std::string::npos) t.replace(at, 3, std::to_string(n));
    return t;
}

std::string project_text(const Prefs* prefs, const Wording& w) {
    int index = prefs != nullptr ? language_index(*prefs) : 0;
    return put_into_words(w, [index](std::string_view k) { return project_text_in(index, k); });
}

}  // namespace ne
