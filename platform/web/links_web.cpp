// Store pages in the browser: a new tab that cannot reach back into the game's
// page. Only web addresses are opened: they come from the settings.
#include <emscripten.h>

#include <memory>
#include <string>

#include "platform/links.h"
#include "platform/log.h"
#include "platform/web/links_web.h"

namespace {

EM_JS(void, ne_open_page, (const char* p, int n), {
    try { window.open(UTF8ToString(p, n), "_blank", "noopener"); } catch (e) { console.warn(String(e)); }
});

// The share sheet where there is one (phones), else the clipboard. The game's
// link ("#day=...") is made whole with the page's own address. Answers 1 for
// the sheet, 2 for the clipboard, 0 when neither is there; a clipboard that
// refuses later tells the page ("nestegg-share-failed"), which shows the line.
EM_JS(int, ne_share_text, (const char* p, int n), {
    var text = UTF8ToString(p, n);
    try {
        var page = location.origin + location.pathname;
        text = text.replace(" #", " " + page + "#");
        var coarse = window.matchMedia && window.matchMedia("(pointer: coarse)").matches;
        var how = 0;
        if (coarse && navigator.share) {
            navigator.share({ text: text }).catch(function (e) { console.warn(String(e)); });
            how = 1;
        } else if (navigator.clipboard && navigator.clipboard.writeText) {
            navigator.clipboard.writeText(text).catch(function (e) {
                console.warn(String(e));
                document.dispatchEvent(new CustomEvent("nestegg-share-failed", { detail: text }));
            });
            how = 2;
        }
        document.dispatchEvent(new CustomEvent("nestegg-share", { detail: text }));
        return how;
    } catch (e) { console.warn(String(e)); }
    return 0;
});

class WebLinkOpener : public ne::LinkOpener {
public:
    std::string share(const std::string& text) override {
        LinkOpener::share(text);
        int how = ne_share_text(text.data(), static_cast<int>(text.size()));
        return how == 1 ? "ne_share_sheet" : how == 2 ? "ne_shared" : "ne_share_failed";
    }
    void open(const std::string& url) override {
        if (!ne::web::is_web_address(url)) {
            ne::warn("not opening a page that is not a web address");
            return;
        }
        ne_open_page(url.data(), static_cast<int>(url.size()));
    }
};

bool starts_with_nocase(const std::string& s, const char* prefix) {
    size_t i = 0;
    for (; prefix[i] != '\0'; ++i) {
        if (i >= s.size()) return false;
        char c = s[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

}  // namespace

namespace ne::web {

bool is_web_address(const std::string& url) {
    if (!starts_with_nocase(url, "http://") && !starts_with_nocase(url, "https://")) return false;
    for (char c : url)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return false;  // no spaces or control characters
    return url.size() > url.find("://") + 3;  // something after the scheme
}

std::unique_ptr<LinkOpener> make_web_link_opener() { return std::make_unique<WebLinkOpener>(); }

}  // namespace ne::web
