// The XML reader of the browser build: the browser's own parser (DOMParser),
// so no XML library travels with the page. A text the parser cannot read is
// refused whole, as the desktop's reader refuses it: nothing is visited.
#include <emscripten.h>

#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/xml.h"
#include "platform/xml_check.h"

namespace {

// Walks the elements in document order and returns one malloc'd text:
// "K" then, per element, its name, "\x01" and the "name" attribute when it has
// one, and "\x02"; or "E" and the parser's message. XML allows neither control
// character in names or attribute values, so they cannot be confused. (No
// backslash in the script: the toolchain keeps it in a JSON text.)
EM_JS(char*, ne_xml_walk, (const char* p, int n), {
    var out;
    try {
        var doc = new DOMParser().parseFromString(UTF8ToString(p, n), "application/xml");
        var bad = doc.getElementsByTagNameNS("http://www.w3.org/1999/xhtml", "parsererror");
        if (bad.length || !doc.documentElement) {
            var why = bad.length ? bad[0].textContent : "no root element";
            // Chromium wraps the message in words meant for a rendered page.
            why = why.replace("This page contains the following errors:", "")
                     .replace("Below is a rendering of the page up to the first error.", "")
                     .replace(new RegExp("[" + String.fromCharCode(9, 10, 13, 32) + "]+", "g"), " ").trim();
            out = "E" + (why || "not well-formed XML");
        } else {
            var SEP = String.fromCharCode(1), END = String.fromCharCode(2);
            var parts = ["K"];
            var e = doc.documentElement;
            while (e) {
                var a = e.getAttribute("name");
                parts.push(e.nodeName, a === null ? END : SEP + a + END);
                if (e.firstElementChild) { e = e.firstElementChild; continue; }
                while (e && !e.nextElementSibling) e = e.parentElement;
                if (e) e = e.nextElementSibling;
            }
            out = parts.join("");
        }
    } catch (err) {
        out = "E" + String(err && err.message || err);
    }
    var size = lengthBytesUTF8(out) + 1;
    var mem = _malloc(size);
    if (mem) stringToUTF8(out, mem, size);
    return mem;
});

// The same file is read by several parts of the game in a row (the texts, the
// project's own texts, the title's list of languages): walked once.
struct LastWalk {
    std::string text, walk;
};
LastWalk& last_walk() {
    static LastWalk* w = new LastWalk();
    return *w;
}

}  // namespace

namespace ne {

bool xml_visit(std::string_view text, const XmlVisitor& visit, std::string* error) {
    // The rules the desktop's reader adds to its parser, so both builds refuse
    // the same files (and no NUL reaches the browser, which would stop there).
    if (!xml_text_allowed(text, error)) return false;
    LastWalk& memo = last_walk();
    std::string out;
    if (!memo.walk.empty() && text == memo.text) {
        out = memo.walk;
    } else {
        char* raw = ne_xml_walk(text.data(), static_cast<int>(text.size()));
        if (raw == nullptr) {
            if (error) *error = "out of memory";
            return false;
        }
        out = raw;
        std::free(raw);
        if (!out.empty() && out[0] == 'K') {
            memo.text = text;
            memo.walk = out;
        }
    }
    if (out.empty() || out[0] != 'K') {
        if (error) *error = out.size() > 1 ? out.substr(1) : "not well-formed XML";
        return false;
    }
    // Visit after the walk, so a visitor that throws leaves nothing behind in JS.
    size_t i = 1;
    while (i < out.size()) {
        size_t end = out.find('\x02', i);
        if (end == std::string::npos) break;
        std::string_view rec(out.data() + i, end - i);
        size_t sep = rec.find('\x01');
        if (sep == std::string_view::npos) visit(rec, std::nullopt);
        else visit(rec.substr(0, sep), rec.substr(sep + 1));
        i = end + 1;
    }
    return true;
}

}  // namespace ne
