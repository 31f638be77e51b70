#pragma once
// Opening a store page. The game does not wait for it and learns nothing back.
#include <memory>
#include <string>
#include <vector>

namespace ne {

class LinkOpener {
public:
    virtual ~LinkOpener() = default;
    virtual void open(const std::string& url) = 0;
    // Hands a result and its link to the player's way of passing it on
    // (the share sheet, the clipboard) and answers what became of it, as the
    // key of a text for the player: "ne_share_sheet", "ne_shared" (copied),
    // "ne_share_printed" (the console's output) or "ne_share_failed" (nothing
    // took it: the player copies the line by hand).
    virtual std::string share(const std::string& text) {
        shared.push_back(text);
        return "ne_share_printed";
    }
    std::vector<std::string> shared;
};

// Starts the desktop's opener (xdg-open) for http and https addresses only.
std::unique_ptr<LinkOpener> make_native_link_opener();

// Remembers the addresses instead of opening them (console, tests).
class RecordingLinkOpener : public LinkOpener {
public:
    void open(const std::string& url) override { opened.push_back(url); }
    std::vector<std::string> opened;
};

}  // namespace ne
