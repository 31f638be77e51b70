// The browser has no files: the data directory lives in memory for the page's
// lifetime. Nothing of the web build's game is kept in files (its save is the
// record in the preference store); the page may put settings.json there.
#include <map>
#include <string>
#include <vector>

#include "platform/fs.h"
#include "platform/player_texts.h"

namespace ne {
namespace {
std::map<std::string, std::string>& files() {
    // Made on the first call, so it is ready even for code that runs while other globals are being
    // set up.
    static std::map<std::string, std::string> f;
    return f;
}
// Read by write_file_atomic and keep_aside; renaming and removing do not look at it.
bool g_fail_writes = false;
}  // namespace

void set_write_failure_for_tests(bool fail) { g_fail_writes = fail; }
std::string default_data_dir() { return "/nestegg"; }
// Directories have no entries; they exist only as the front part of a file's path, so there is
// nothing to make.
bool ensure_dir(const std::string&, std::string*, Wording*) { return true; }
bool file_exists(const std::string& path) { return files().count(path) != 0; }
bool path_exists(const std::string& path) { return file_exists(path); }

FileRead read_regular_file(const std::string& path, size_t max_bytes) {
    FileRead r;
    auto it = files().find(path);
    if (it == files().end()) {
        r.problem = ReadProblem::Missing;
        r.why = Wording::of("ne_file_missing", {{"file", path}});
        r.error = english(r.why);
    } else if (it->second.size() > max_bytes) {
        // A file of exactly max_bytes is still read.
        r.problem = ReadProblem::TooLarge;
        r.why = Wording::of("ne_file_too_large", {{"file", path},
                                                  {"size", std::to_string(it->second.size()) + " bytes"},
                                                  {"limit", std::to_string(max_bytes) + " bytes"}});
        r.error = english(r.why);
    } else {
        r.text = it->second;
    }
    return r;
}

std::optional<std::string> read_file(const std::string& path, std::string* error, size_t max_bytes) {
    FileRead r = read_regular_file(path, max_bytes);
    // An empty file gives a text that is present but empty, so this tests for a failed read and
    // not for missing content.
    if (!r.text && error) *error = r.error;
    return r.text;
}

bool write_file_atomic(const std::string& path, const std::string& content, std::string* error, Wording* why) {
    if (g_fail_writes) {
        Wording w = Wording::of("ne_cannot_write", {{"file", path}, {"reason", "No space left on device"}});
        // Read before w is moved into why on the next line.
        if (error) *error = english(w);
        if (why) *why = std::move(w);
        return false;
    }
    files()[path] = content;
    return true;
}

bool remove_file(const std::string& path) { return files().erase(path) != 0; }

bool rename_file(const std::string& from, const std::string& to, std::string* reason) {
    auto it = files().find(from);
    if (it == files().end()) {
        if (reason) *reason = "No such file or directory";
        return false;
    }
    // The text is taken out and the old entry erased before the new one is set, so renaming a file
    // to its own name keeps it. A file already at the new name is replaced.
    std::string text = std::move(it->second);
    files().erase(it);
    files()[to] = std::move(text);
    return true;
}

std::vector<std::string> regular_files_in(const std::string& dir) {
    std::vector<std::string> names;
    // The slash keeps /a from matching /ab/x. For /a, the path /a/x gives x, while /a/b/x is
    // skipped for its further slash.
    const std::string prefix = dir + "/";
    for (const auto& [path, text] : files())
        if (path.compare(0, prefix.size(), prefix) == 0 && path.find('/', prefix.size()) == std::string::npos)
            names.push_back(path.substr(prefix.size()));
    return names;
}

std::string kept_name(const std::string& path) { return kept_key(path, [](const std::string& p) { return path_exists(p); }); }

bool keep_aside(const std::string& path, std::string& kept, Wording* why, const char* failed_key) {
    kept.clear();
    auto it = files().find(path);
    // No file is a success with kept left empty, so a caller tells a real move by kept.
    if (it == files().end()) return true;
    const std::string to = kept_name(path);
    if (to.empty() || g_fail_writes) {
        if (why) *why = Wording::of(failed_key, {{"file", to}, {"reason", "No space left on device"}});
        return false;
    }
    // Adding to a std::map leaves its iterators valid, so it still points at the old entry here.
    files()[to] = std::move(it->second);
    files().erase(path);
    kept = to;
    return true;
}
// write_file_atomic sets the entry directly and makes no temporary file, so none can be left over.
void remove_stale_temp_files(const std::string&) {}

}  // namespace ne
