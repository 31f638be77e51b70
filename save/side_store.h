#pragma once
// Files kept beside the saved game, never inside it: a file of their own in
// the data folder, or a key of their own in the browser's store, chosen by the
// build as the save is.
#include <cstddef>
#include <optional>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "platform/player_texts.h"

namespace ne {
struct Services;
}

struct SideFile {
    const char* file;  // in the data folder
    const char* key;   // in the preference store (web build)
    size_t limit;      // a larger file is refused unread
};

struct SideRead {
    std::optional<std::string> text;  // none: nothing stored, or `why` says what is wrong
    ne::Wording why;                  // empty key and text: nothing was stored
    bool failed() const { return !text && (!why.key.empty() || !why.plain.empty()); }
};

// Where the file is, as the player is told it: its path, or the store's key.
std::string side_place(const ne::Services& sv, const SideFile& f);
// Where a damaged one would be kept now: the first free of ".bad", ".bad-2", ...
std::string side_bad_place(const ne::Services& sv, const SideFile& f);
SideRead side_read(const ne::Services& sv, const SideFile& f);
// Crash-safe: a failed write keeps what was there and says why.
bool side_write(ne::Services& sv, const SideFile& f, const std::string& text, ne::Wording& why);
// Moves a damaged file (or key) aside to its first free ".bad" name, so a new
// one can be started without losing it (and no earlier one is replaced);
// `kept` says where it went. Only what is about to write the file does this.
bool side_keep_bad(ne::Services& sv, const SideFile& f, std::string& kept, ne::Wording& why);

// The JSON of a file kept beside the save, when it is one of `format` in the
// first version; otherwise false, with `why` (in English) naming what it is not.
bool side_json(const std::string& text, const char* format, const char* what, nlohmann::json& out, ne::Wording& why);
