#include <pugixml.hpp>

#include "platform/xml.h"

namespace ne {

bool xml_visit(std::string_view text, const XmlVisitor& visit, std::string* error) {
    pugi::xml_document doc;
    pugi::xml_parse_result r = doc.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!r) {
        if (error) *error = r.description();
        return false;
    }
    if (!doc.document_element()) {
        if (error) *error = "no root element";
        return false;
    }
    // Iterative walk: a deeply nested file must not exhaust the stack.
    pugi::xml_node n = doc.first_child();
    while (n) {
        if (n.type() == pugi::node_element) {
            pugi::xml_attribute a = n.attribute("name");
            if (a) visit(n.name(), std::string_view(a.value()));
            else visit(n.name(), std::nullopt);
        }
        if (n.first_child()) {
            n = n.first_child();
            continue;
        }
        while (n && !n.next_sibling()) n = n.parent();
        if (n) n = n.next_sibling();
    }
    return true;
}

}  // namespace ne
