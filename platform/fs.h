#pragma once
// Files in the game's persistent data directory.
#include <optional>
#include <string>
#include <vector>

namespace ne {

// $XDG_DATA_HOME/nestegg, else ~/.local/share/nestegg; created when missing.
std::string default_data_dir();
bool ensure_dir(const std::string& dir, std::string* error = nullptr);

bool file_exists(const std::string& path);
std::optional<std::string> read_file(const std::string& path, std::string* error = nullptr);
// Writes a temporary file beside `path`, flushes and syncs it, renames it over
// `path` and syncs the directory. On any failure the old file is untouched.
bool write_file_atomic(const std::string& path, const std::string& content, std::string* error = nullptr);
// Test hook: make the next atomic writes fail as a full disk would.
void set_write_failure_for_tests(bool fail);
bool remove_file(const std::string& path);

// Splits on "\n", "\r\n" or a lone "\r"; a final line end adds no empty line.
std::vector<std::string> split_lines(const std::string& text);

}  // namespace ne
