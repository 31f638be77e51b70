#pragma once
// Parses a text and visits its elements in document order (each element before
// its children) with its name and its "name" attribute, if it has one. Nothing
// is visited when the text is not well-formed.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace ne {
using XmlVisitor = std::function<void(std::string_view element, std::optional<std::string_view> name_attr)>;
bool xml_visit(std::string_view text, const XmlVisitor& visit, std::string* error = nullptr);
}  // namespace ne
