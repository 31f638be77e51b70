#pragma once
// More of the project's own English texts for the player (what the error
// panel and the not-saved notice say of a file, the refusal of a second
// copy), one constant each, waiting to move to the language files beside the
// panels' own texts (lang/project_texts.h); {name} marks what fill() puts in.
#include <initializer_list>
#include <string>
#include <utility>

namespace ne::texts {

// Why a file could not be read. {file}: its full name.
inline constexpr const char* kFileMissing = "{file} does not exist";
inline constexpr const char* kFileNotRegular = "{file} is not a regular file but {what}";
inline constexpr const char* kAFolder = "a folder";
inline constexpr const char* kAPipe = "a pipe";
inline constexpr const char* kADevice = "a device";
inline constexpr const char* kASocket = "a socket";
inline constexpr const char* kSomethingElse = "something else";
inline constexpr const char* kFileTooLarge = "{file} is {size}, far larger than such a file can be (at most {limit})";
inline constexpr const char* kFileDenied = "{file} may not be read (permission denied)";
inline constexpr const char* kFileFailed = "{file} could not be read ({reason})";

// Loading and saving the game.
inline constexpr const char* kLoadOutOfMemory = "it holds more than the game has memory for";
inline constexpr const char* kLoadUnknown = "an unexpected error stopped the reading";
inline constexpr const char* kKeptAsFile = "The file is not lost: it is kept as {file} when this game is next saved.";
inline constexpr const char* kKeptAsKey = "The saved text is not lost: it is kept under \"{key}\" when this game is next saved.";
inline constexpr const char* kWebRecordDamaged = "the saved text could not be read ({reason})";
inline constexpr const char* kSaveStoreFailed = "the browser's storage could not be written (it may be full)";
inline constexpr const char* kKeepAsideFailed = "the damaged save could not be kept as {file} ({reason})";

// Saved lists.
inline constexpr const char* kListCut =
    "the list {list} claims {count} entries, more than any game can gather; {kept} of them were kept";

// A second copy of the game on the same data folder.
inline constexpr const char* kDataDirInUse =
    "another copy of the game is already using the data folder {dir}; close it first or choose another folder with --data-dir";
inline constexpr const char* kDataDirLockFailed = "the data folder {dir} cannot be locked ({reason})";

// Fills the {name} marks of a text.
inline std::string fill(const char* text, std::initializer_list<std::pair<const char*, std::string>> values) {
    std::string out = text;
    for (const auto& [name, value] : values) {
        std::string mark = std::string("{") + name + "}";
        for (size_t at = out.find(mark); at != std::string::npos; at = out.find(mark, at + value.size()))
            out.replace(at, mark.size(), value);
    }
    return out;
}

}  // namespace ne::texts
