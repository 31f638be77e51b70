#pragma once
// A language file as visiting its elements gives it, read once per thread:
// every new game reads its language, and the balance lab starts thousands of
// games a second on each thread.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ne {

struct LangEntries {
    bool ok = false;     // false: not well-formed, `items` empty
    std::string error;   // why not
    // Element names with their "name" attribute, in document order.
    std::vector<std::pair<std::string, std::optional<std::string>>> items;
    // Which reading of a resource this is (lang_entries): a new number for
    // each, so a reader that keeps what it found in one knows when it is stale.
    uint64_t reading = 0;
};

// The entries of an xml text.
LangEntries lang_entries_of(std::string_view xml);
// The entries of a resource ("Lang/EN"), or nullptr when there is none. The
// result stays valid until this thread asks for a resource whose text changed.
const LangEntries* lang_entries(std::string_view resource);

}  // namespace ne
