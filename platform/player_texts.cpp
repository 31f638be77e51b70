/*
 * Turns a Wording into a finished sentence. put_into_words resolves the marks whose value is
 * itself a key, then looks up the main text and passes both to fill_marks, which copies the text
 * once from left to right. english_text searches a table fixed at compile time, so its views stay
 * valid for the whole run.
 */
#include "platform/player_texts.h"

#include <algorithm>
#include <iterator>

namespace ne {
namespace {

struct English {
    std::string_view key, text;
};
// Written at build time from the English language file, sorted by key.
constexpr English kEnglish[] = {
#include "english_texts.inc"
};

}  // namespace

std::string_view english_text(std::string_view key) {
    auto it = std::lower_bound(std::begin(kEnglish), std::end(kEnglish), key,
                               [](const English& e, std::string_view k) { return e.key < k; });
    // The search stops at the first key not less than `key`, so an unknown key lands on a
    // neighbour or on the end; both tests are needed.
    return it != std::end(kEnglish) && it->key == key ? it->text : std::string_view();
}

std::string fill_marks(std::string_view text, const std::vector<std::pair<std::string, std::string>>& values) {
    std::string out;
    out.reserve(text.size());
    size_t at = 0;
    while (at < text.size()) {
        size_t open = text.find('{', at);
        if (open == std::string_view::npos) break;
        size_t close = text.find('}', open + 1);
        if (close == std::string_view::npos) break;
        out.append(text.substr(at, open - at));
        std::string_view name = text.substr(open + 1, close - open - 1);
        const std::string* value = nullptr;
        for (const auto& [n, v] : values)
            if (n == name) value = &v;
        if (value != nullptr) {
            out += *value;
            at = close + 1;
        } else {
            out.push_back('{');  // not a mark of ours: kept, and the search goes on after the brace
            // Only the brace is consumed: in "{a {name}" the first name read is "a {name", which
            // is unknown, and the search still finds {name} afterwards.
            at = open + 1;
        }
    }
    out.append(text.substr(at));
    return out;
}

std::string put_into_words(const Wording& w, const std::function<std::string(std::string_view)>& text_of) {
    if (w.key.empty()) return w.plain;
    std::vector<std::pair<std::string, std::string>> values;
    values.reserve(w.marks.size());
    for (const auto& m : w.marks) values.emplace_back(m.name, m.is_key ? text_of(m.value) : m.value);
    return fill_marks(text_of(w.key), values);
}

}  // namespace ne
