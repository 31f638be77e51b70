/*
 * Judges a text by scanning its bytes, without building a tree or checking that tags match.
 * xml_text_allowed goes over the text twice: next_char and xml_char first settle that its
 * characters are allowed, then a small state machine walks the markup and hands references to
 * reference_ok and the XML declaration to declaration_ok. The second pass relies on the first, as
 * it compares single bytes. The first broken rule ends the scan with a reason written through
 * fail.
 */
#include "platform/xml_check.h"

#include <cstdint>

namespace ne {
namespace {

// Decodes one UTF-8 character at `i`; false for a malformed, overlong or
// surrogate sequence or one beyond U+10FFFF.
bool next_char(std::string_view t, size_t& i, uint32_t& cp) {
    auto b = static_cast<unsigned char>(t[i]);
    // The leading bits give the length. A continuation byte (10xxxxxx) or one from 0xF8 up matches
    // no case and gives 0.
    int len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
    // The length is checked against the text's end before the loop reads the bytes after the
    // first.
    if (len == 0 || i + static_cast<size_t>(len) > t.size()) return false;
    cp = len == 1 ? b : len == 2 ? (b & 0x1fu) : len == 3 ? (b & 0x0fu) : (b & 0x07u);
    for (int k = 1; k < len; ++k) {
        auto c = static_cast<unsigned char>(t[i + static_cast<size_t>(k)]);
        if ((c >> 6) != 2) return false;
        // Each continuation byte adds six bits: E2 82 AC starts as 0x2, becomes 0x82 and then
        // 0x20AC.
        cp = (cp << 6) | (c & 0x3fu);
    }
    static const uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    // least[len] is the smallest value that needs len bytes, so C0 80, which decodes to 0 in two
    // bytes, is refused as overlong.
    if (cp < least[len] || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff)) return false;
    i += static_cast<size_t>(len);
    return true;
}

// Surrogates pass here; next_char and reference_ok each refuse them on their own.
bool xml_char(uint32_t cp) {
    if (cp < 0x20) return cp == 0x9 || cp == 0xa || cp == 0xd;
    return cp != 0xfffe && cp != 0xffff;
}

// A tail shorter than `what` compares unequal, so callers need no length check, but `at` must not
// lie beyond the end, where substr throws.
bool starts(std::string_view t, size_t at, std::string_view what) { return t.substr(at, what.size()) == what; }

// A reference at `at` ("&..."): one of the five entities or a character
// reference to an allowed character; `len` is its length.
bool reference_ok(std::string_view t, size_t at, size_t& len) {
    size_t end = t.find(';', at);
    // At most 11 characters may stand between "&" and ";". The longest code point, "&#x10FFFF;",
    // needs 8.
    if (end == std::string_view::npos || end - at > 12) return false;
    std::string_view body = t.substr(at + 1, end - at - 1);
    // Set before the body is judged, so `len` means something only when the result is true.
    len = end - at + 1;
    if (body == "amp" || body == "lt" || body == "gt" || body == "quot" || body == "apos") return true;
    if (body.size() < 2 || body[0] != '#') return false;
    bool hex = body[1] == 'x';
    std::string_view digits = body.substr(hex ? 2 : 1);
    if (digits.empty()) return false;
    uint32_t cp = 0;
    for (char c : digits) {
        int d = (c >= '0' && c <= '9') ? c - '0'
                : hex && c >= 'a' && c <= 'f' ? c - 'a' + 10
                : hex && c >= 'A' && c <= 'F' ? c - 'A' + 10
                                               : -1;
        if (d < 0) return false;
        cp = cp * (hex ? 16 : 10) + static_cast<uint32_t>(d);
        // Checked after every digit so that cp cannot overflow: at most 0x10FFFF * 16 + 15 is
        // formed, which fits 32 bits.
        if (cp > 0x10ffff) return false;
    }
    return xml_char(cp) && !(cp >= 0xd800 && cp <= 0xdfff);
}

// Returns false so that a caller can give the reason and leave in one statement; a null `error`
// drops the reason.
bool fail(std::string* error, const std::string& why) {
    if (error) *error = why;
    return false;
}

// <?xml version="1.x" [encoding="..."] [standalone="yes|no"] ?>
bool declaration_ok(std::string_view d) {
    // The caller passes the whole instruction, from "<?xml" to "?>" inclusive, and has already
    // checked the target name.
    size_t i = 5;  // after "<?xml"
    auto spaces = [&] {
        size_t from = i;
        while (i < d.size() && (d[i] == ' ' || d[i] == '\t' || d[i] == '\n' || d[i] == '\r')) ++i;
        return i > from;
    };
    const char* names[] = {"version", "encoding", "standalone"};
    int next = 0;
    bool any = false;
    while (true) {
        bool sep = spaces();
        // The end counts only once a version was read and when nothing follows the "?>".
        if (starts(d, i, "?>")) return any && i + 2 == d.size();
        // White space must stand before each attribute: version="1.0"encoding="x" stops here.
        if (!sep) return false;
        size_t eq = d.find('=', i);
        if (eq == std::string_view::npos) return false;
        std::string_view name = d.substr(i, eq - i);
        while (!name.empty() && (name.back() == ' ' || name.back() == '\t')) name.remove_suffix(1);
        int which = -1;
        // The search starts after the last name found, which forces the order and forbids repeats
        // while letting encoding be left out. After version, next is 1; standalone then matches at
        // 2 and sets next to 3, so a further name finds nothing.
        for (int k = next; k < 3; ++k)
            if (name == names[k]) which = k;
        if (which < 0 || (!any && which != 0)) return false;
        next = which + 1;
        i = eq + 1;
        spaces();
        if (i >= d.size() || (d[i] != '"' && d[i] != '\'')) return false;
        size_t close = d.find(d[i], i + 1);
        if (close == std::string_view::npos) return false;
        std::string_view value = d.substr(i + 1, close - i - 1);
        // "1." needs at least one more character, so "1.0" passes and "1." does not.
        if (which == 0 && (value.size() < 3 || value.substr(0, 2) != "1.")) return false;
        if (which == 2 && value != "yes" && value != "no") return false;
        if (which == 1 && value.empty()) return false;
        any = true;
        i = close + 1;
    }
}

}  // namespace

// Looks only at colons and emptiness: "a" and "a:b" pass, while "", ":b", "a:" and "a:b:c" fail.
bool xml_qname_ok(std::string_view name) {
    size_t colon = name.find(':');
    if (colon == std::string_view::npos) return !name.empty();
    return colon != 0 && colon + 1 < name.size() && name.find(':', colon + 1) == std::string_view::npos;
}

bool xml_text_allowed(std::string_view t, std::string* error) {
    size_t i = 0;
    if (starts(t, 0, "\xEF\xBB\xBF")) i = 3;
    // Where the text starts after a byte order mark; an XML declaration is accepted at this offset
    // alone.
    const size_t body = i;
    // Characters first: the whole text is UTF-8 of characters XML allows.
    for (size_t k = i; k < t.size();) {
        uint32_t cp = 0;
        // next_char moves k past a good character, so the start is kept for the message, which
        // counts bytes from 1.
        size_t at = k;
        if (!next_char(t, k, cp)) return fail(error, "not UTF-8 at byte " + std::to_string(at + 1));
        if (!xml_char(cp)) return fail(error, "a character XML does not allow at byte " + std::to_string(at + 1));
    }
    // Then the markup that the parsers judge differently.
    bool in_tag = false;
    // Holds the quote that opened the value, or 0 outside one. The other quote is plain text
    // inside it, as in a='"'.
    char quote = 0;
    // Going byte by byte is sound because the first pass proved UTF-8, where no byte of a longer
    // character equals an ASCII mark such as "<".
    while (i < t.size()) {
        char c = t[i];
        if (quote != 0) {  // inside an attribute value
            if (c == quote) quote = 0;
            else if (c == '<') return fail(error, "\"<\" inside an attribute value");
            else if (c == '&') {
                size_t len = 0;
                if (!reference_ok(t, i, len)) return fail(error, "an unknown reference at byte " + std::to_string(i + 1));
                i += len;
                continue;
            }
            ++i;
            continue;
        }
        // Quoted values are handled above, so a ">" inside one does not end the tag.
        if (in_tag) {
            if (c == '"' || c == '\'') quote = c;
            else if (c == '>') in_tag = false;
            ++i;
            continue;
        }
        if (c == '&') {
            size_t len = 0;
            if (!reference_ok(t, i, len)) return fail(error, "an unknown reference at byte " + std::to_string(i + 1));
            i += len;
            continue;
        }
        // The "]]>" that closes a CDATA section does not reach this test, since the section is
        // skipped whole below.
        if (starts(t, i, "]]>")) return fail(error, "\"]]>\" in text");
        if (c != '<') {
            ++i;
            continue;
        }
        if (starts(t, i, "<!--")) {
            // The search starts after the opening mark so that its own dashes do not count. The
            // first "--" found must be the one that closes the comment.
            size_t end = t.find("--", i + 4);
            if (end == std::string_view::npos) return fail(error, "a comment that does not end");
            if (!starts(t, end, "-->")) return fail(error, "\"--\" inside a comment");
            i = end + 3;
        } else if (starts(t, i, "<![CDATA[")) {
            size_t end = t.find("]]>", i + 9);
            if (end == std::string_view::npos) return fail(error, "a CDATA section that does not end");
            i = end + 3;
        } else if (starts(t, i, "<?")) {
            size_t end = t.find("?>", i + 2);
            if (end == std::string_view::npos) return fail(error, "a processing instruction that does not end");
            std::string_view pi = t.substr(i, end + 2 - i);
            // Always finds something, because the instruction ends in "?>".
            size_t name_end = pi.find_first_of(" \t\r\n?", 2);
            std::string_view target = pi.substr(2, name_end - 2);
            // Setting bit 0x20 folds ASCII case, so "XML" or "Xml" is caught here and then refused
            // for not being exactly "xml".
            bool is_xml = target.size() == 3 && (target[0] | 0x20) == 'x' && (target[1] | 0x20) == 'm' && (target[2] | 0x20) == 'l';
            if (is_xml && (i != body || target != "xml" || !declaration_ok(pi)))
                return fail(error, i != body ? "an XML declaration that is not at the start" : "a malformed XML declaration");
            i = end + 2;
        } else if (starts(t, i, "<!DOCTYPE")) {
            size_t end = t.find_first_of("[>", i);
            if (end == std::string_view::npos) return fail(error, "a document type that does not end");
            // Such declarations could define entities, while reference_ok knows only the five
            // predefined names.
            if (t[end] == '[') return fail(error, "a document type with declarations of its own");
            i = end + 1;
        } else {
            // Start, end and empty tags are all treated alike: only quotes and the closing ">"
            // matter here.
            in_tag = true;
            ++i;
        }
    }
    // True means only that these rules hold. An unclosed tag can still get here and is left to the
    // parser.
    return true;
}

}  // namespace ne
