#pragma once
// What XML forbids that one parser lets through and another does not. Both
// XML readers (the desktop's and the browser's) refuse a text that breaks one
// of these rules, so every build takes and refuses the same language files.
#include <string>
#include <string_view>

namespace ne {

// UTF-8 only, no characters XML excludes (controls, NUL, U+FFFE/U+FFFF), no
// references but the five predefined entities and character references to
// allowed characters, no "<" inside an attribute value, no "]]>" in text, no
// "--" inside a comment, an XML declaration of the standard form and only at
// the start, no document type with declarations of its own. False with the
// reason otherwise. A byte order mark at the start is allowed.
bool xml_text_allowed(std::string_view text, std::string* error);

// A qualified element or attribute name: at most one ":" and not at either end.
bool xml_qname_ok(std::string_view name);

}  // namespace ne
