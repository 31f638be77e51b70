// Opens store pages with the desktop's handler. The address goes to xdg-open as
// one argument, never through a shell, and only web addresses are handed on:
// the addresses come from a settings file a user can edit.
#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/links.h"
#include "platform/log.h"

extern char** environ;

namespace ne {
namespace {

bool starts_with_nocase(const std::string& s, const char* prefix) {
    size_t n = std::strlen(prefix);
    if (s.size() < n) return false;
    for (size_t i = 0; i < n; ++i) {
        char c = s[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

bool is_web_address(const std::string& url) {
    if (!starts_with_nocase(url, "http://") && !starts_with_nocase(url, "https://")) return false;
    for (char c : url)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return false;  // no spaces or control characters
    return true;
}

class NativeLinkOpener : public LinkOpener {
public:
    ~NativeLinkOpener() override { reap(); }

    void open(const std::string& url) override {
        reap();
        if (!is_web_address(url)) {
            warn("not opening a page that is not a web address: " + url);
            return;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // Standard output belongs to the program's answers; the helper talks to stderr.
        posix_spawn_file_actions_adddup2(&actions, 2, 1);
        std::string prog = "xdg-open";
        std::string arg = url;
        char* argv[] = {prog.data(), arg.data(), nullptr};
        pid_t pid = 0;
        int rc = posix_spawnp(&pid, prog.c_str(), &actions, nullptr, argv, environ);
        posix_spawn_file_actions_destroy(&actions);
        if (rc != 0) {
            warn("cannot start xdg-open: " + std::string(std::strerror(rc)));
            return;
        }
        children_.push_back(pid);
    }

private:
    // Collects the helpers that have ended; the game never waits for one.
    void reap() {
        std::vector<pid_t> running;
        for (pid_t pid : children_) {
            int status = 0;
            pid_t r = ::waitpid(pid, &status, WNOHANG);
            if (r == 0) running.push_back(pid);
        }
        children_ = std::move(running);
    }

    std::vector<pid_t> children_;
};

}  // namespace

std::unique_ptr<LinkOpener> make_native_link_opener() { return std::make_unique<NativeLinkOpener>(); }

}  // namespace ne
