#include <pugixml.hpp>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "platform/xml.h"

namespace ne {

bool xml_visit(std::string_view text, const XmlVisitor& visit, std::string* error) {
    pugi::xml_document doc;
    pugi::xml_parse_result r = doc.load_buffer(text.data(), text.size(), pugi::parse_default | pugi::parse_fragment, pugi::encoding_utf8);
    if (!r) {
        if (error) *error = r.description();
        return false;
    }
    // pugixml is lenient where XML is not: one root element, no text beside it,
    // no attribute twice on an element.
    int roots = 0;
    for (pugi::xml_node top = doc.first_child(); top; top = top.next_sibling()) {
        if (top.type() == pugi::node_element) ++roots;
        if (top.type() == pugi::node_pcdata || top.type() == pugi::node_cdata) {
            for (const char* c = top.value(); *c; ++c)
                if (*c != ' ' && *c != '\t' && *c != '\n' && *c != '\r') {
                    if (error) *error = "text outside the root element";
                    return false;
                }
        }
    }
    if (roots != 1) {
        if (error) *error = roots == 0 ? "no root element" : "more than one root element";
        return false;
    }
    for (pugi::xml_node n = doc.document_element(); n;) {
        if (n.type() == pugi::node_element && n.first_attribute() && n.first_attribute().next_attribute()) {
            std::vector<std::string_view> names;
            for (pugi::xml_attribute a = n.first_attribute(); a; a = a.next_attribute()) names.emplace_back(a.name());
            std::sort(names.begin(), names.end());
            for (size_t i = 1; i < names.size(); ++i)
                if (names[i] == names[i - 1]) {
                    if (error) *error = "attribute given twice: " + std::string(names[i]);
                    return false;
                }
        }
        if (n.first_child()) {
            n = n.first_child();
            continue;
        }
        while (n && !n.next_sibling()) n = n.parent();
        if (n) n = n.next_sibling();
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
