#pragma once
// A message for the player before it is put into words: the key of one of the
// game's own texts (lang/project_keys.def) and what its {name} marks stand
// for. The platform layer says what went wrong this way, because only the
// language layer knows the player's language (ne::project_text words it);
// english() gives the words of the debug log and of a language file that
// lacks the key.
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ne {

struct Wording {
    struct Mark {
        std::string name;
        std::string value;
        bool is_key = false;  // the value is another text's key, said in the same language
    };
    std::string key;  // empty: `plain` is said as it stands (a reason from elsewhere)
    std::vector<Mark> marks;
    std::string plain;

    static Wording of(std::string key, std::vector<Mark> marks = {}) {
        Wording w;
        w.key = std::move(key);
        w.marks = std::move(marks);
        return w;
    }
    static Wording as_is(std::string text) {
        Wording w;
        w.plain = std::move(text);
        return w;
    }
};

// The English text of a key, as the English language file words it ("" for
// an unknown key): what every language falls back on.
std::string_view english_text(std::string_view key);

// Puts `w` into words with `text_of` (key to text): the {name} marks of the
// text are filled in one pass, so a filled-in value (a file name, say) is
// never searched for marks itself; an unknown mark stays as it is.
std::string put_into_words(const Wording& w, const std::function<std::string(std::string_view)>& text_of);
inline std::string english(const Wording& w) {
    return put_into_words(w, [](std::string_view k) { return std::string(english_text(k)); });
}

// Fills the {name} marks of `text` in one pass.
std::string fill_marks(std::string_view text, const std::vector<std::pair<std::string, std::string>>& values);

}  // namespace ne
