#pragma once
// Files in the game's persistent data directory.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/player_texts.h"

namespace ne {

// $XDG_DATA_HOME/nestegg, else ~/.local/share/nestegg; created when missing.
std::string default_data_dir();
// `error` gets the debug log's words, `why` the message for the player.
bool ensure_dir(const std::string& dir, std::string* error = nullptr, Wording* why = nullptr);

// Far larger than any real file of each kind: a bigger one is refused unread.
constexpr size_t kSaveFileLimit = 16u << 20;
// The preferences carry the web build's saved game, so they get a save's room.
constexpr size_t kPrefsFileLimit = 16u << 20;
constexpr size_t kSettingsFileLimit = 1u << 20;

// A regular file (through symlinks).
bool file_exists(const std::string& path);
// Anything at all under that name: a file, a folder, a pipe, a device, a link.
bool path_exists(const std::string& path);
// The key of the text that names what a file mode is (a folder, a pipe, ...).
const char* file_kind_key(unsigned mode);

enum class ReadProblem { None, Missing, NotRegular, TooLarge, Denied, Failed };
struct FileRead {
    std::optional<std::string> text;
    ReadProblem problem = ReadProblem::None;
    Wording why;        // names the file and says what is wrong, when there is no text
    std::string error;  // the same in English, for the debug log
};
// Never blocks: pipes, devices, sockets and folders are refused as "not a
// regular file", and a file over `max_bytes` as too large, before reading it.
FileRead read_regular_file(const std::string& path, size_t max_bytes);
std::optional<std::string> read_file(const std::string& path, std::string* error = nullptr,
                                     size_t max_bytes = kSaveFileLimit);

// Writes a temporary file of its own beside `path` (a fresh name, never
// through a link), flushes and syncs it, renames it over `path` and syncs the
// directory. On any failure the old file is untouched. An existing file's
// permissions are kept; a new file is readable by its owner only.
bool write_file_atomic(const std::string& path, const std::string& content, std::string* error = nullptr,
                       Wording* why = nullptr);
// The same in the folder open as `dirfd`, under `name` (no "/" in it):
// nothing in the folder's path is looked up again. `shown` names the file
// for the player.
bool write_file_atomic_at(int dirfd, const std::string& name, const std::string& shown, const std::string& content,
                          Wording* why);
// Writes all of `content` to an open file; false with errno set when it could not.
bool write_all(int fd, const std::string& content);
// Test hook: make the next atomic writes fail as a full disk would.
void set_write_failure_for_tests(bool fail);
bool remove_file(const std::string& path);
// Renames `from` to `to`, replacing a file there; false with the system's
// reason in `reason` when it could not.
bool rename_file(const std::string& from, const std::string& to, std::string* reason = nullptr);
// The names of the regular files (through links) in `dir`; none when it
// cannot be read.
std::vector<std::string> regular_files_in(const std::string& dir);
// Removes the temporary files that atomic writes of a killed run left in `dir`.
void remove_stale_temp_files(const std::string& dir);

// The nth name a damaged file or key is kept under: ".bad", ".bad-2", ...
constexpr int kKeptNames = 1000;
inline std::string kept_at(const std::string& base, int n) {
    return base + (n == 1 ? ".bad" : ".bad-" + std::to_string(n));
}
// Where a damaged file is kept aside: `path` + ".bad", else the first free
// of ".bad-2", ".bad-3", ...: a later damaged file never replaces an earlier
// one. "" when all of them are taken.
std::string kept_name(const std::string& path);
// The same for a key of a store: the first of `key` + ".bad", ".bad-2", ...
// for which `taken` is false.
inline std::string kept_key(const std::string& key, const std::function<bool(const std::string&)>& taken) {
    for (int n = 1; n <= kKeptNames; ++n)
        if (!taken(kept_at(key, n))) return kept_at(key, n);
    return {};
}
// Moves whatever stands at `path` (a file, a folder, a pipe, a link) to its
// kept name, never over anything already there. True with `kept` empty when
// nothing stood at `path`; false with `why` when it could not be moved.
// `failed_key` words the failure ({file}, {reason}).
bool keep_aside(const std::string& path, std::string& kept, Wording* why = nullptr,
                const char* failed_key = "ne_side_keep_failed");

// Splits on "\n", "\r\n" or a lone "\r"; a final line end adds no empty line.
std::vector<std::string> split_lines(const std::string& text);

}  // namespace ne
