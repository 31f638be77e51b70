/*
 * Reads a text with pugixml and reports its elements to a visitor, after adding checks that
 * pugixml does not make. xml_visit runs them in a fixed order: the raw text rules, the parse, the
 * single root, repeated attributes, then the namespace prefixes through namespaces_ok. The
 * visiting walk comes last, so the visitor sees nothing of a text that is refused. The tree walks
 * use parent and sibling links instead of recursion.
 */
#include <pugixml.hpp>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "platform/xml.h"
#include "platform/xml_check.h"

namespace ne {

namespace {

// Returns `n` itself when it is an element already, and a null node when no element follows.
pugi::xml_node first_element(pugi::xml_node n) {
    while (n && n.type() != pugi::node_element) n = n.next_sibling();
    return n;
}

// Namespace rules the browser's parser applies: a prefix is declared before it
// is used ("xml" always is), qualified names have at most one colon, and a
// prefix is never bound to nothing. Iterative: deep files must not exhaust
// the stack.
bool namespaces_ok(pugi::xml_node root, std::string* error) {
    // A stack of the prefixes in scope. The views point into the document's own strings, so the
    // document must outlive this call.
    std::vector<std::string_view> declared;
    // For each open element, the size `declared` had before it. If the root declares two prefixes
    // and its child one, marks is 0, 2, and leaving the child cuts `declared` from 3 back to 2.
    std::vector<size_t> marks;
    // Attributes may use the reserved prefixes (xml:lang, xmlns:p); elements not.
    auto bound = [&](std::string_view qname, bool attribute) {
        size_t colon = qname.find(':');
        if (colon == std::string_view::npos) return true;
        std::string_view prefix = qname.substr(0, colon);
        if (prefix == "xml" || prefix == "xmlns") return attribute;
        for (auto it = declared.rbegin(); it != declared.rend(); ++it)
            if (*it == prefix) return true;
        return false;
    };
    auto enter = [&](pugi::xml_node n) {
        marks.push_back(declared.size());
        // All declarations are gathered before any name is checked, as an element may use a prefix
        // it declares itself: <p:a xmlns:p="u"> is valid.
        for (pugi::xml_attribute a = n.first_attribute(); a; a = a.next_attribute()) {
            std::string_view name = a.name();
            // A plain xmlns attribute does not match, so xmlns="" stays allowed.
            if (name.substr(0, 6) == "xmlns:") {
                if (a.value()[0] == '\0') {
                    if (error) *error = "the prefix " + std::string(name.substr(6)) + " is bound to nothing";
                    return false;
                }
                declared.push_back(name.substr(6));
            }
        }
        std::string_view el = n.name();
        if (!xml_qname_ok(el) || !bound(el, false)) {
            if (error) *error = "the element " + std::string(el) + " uses an undeclared prefix";
            return false;
        }
        for (pugi::xml_attribute a = n.first_attribute(); a; a = a.next_attribute()) {
            std::string_view name = a.name();
            if (!xml_qname_ok(name) || !bound(name, true)) {
                if (error) *error = "the attribute " + std::string(name) + " uses an undeclared prefix";
                return false;
            }
        }
        return true;
    };
    // The root must be an element without sibling elements; xml_visit makes sure of that before
    // calling.
    pugi::xml_node n = root;
    if (!enter(n)) return false;
    while (true) {
        if (pugi::xml_node child = first_element(n.first_child())) {
            n = child;
            if (!enter(n)) return false;
            continue;
        }
        // Closes finished elements one by one until one has a next sibling. Each turn drops that
        // element's mark and prefixes before the sibling is entered, so siblings do not see each
        // other's declarations.
        while (true) {
            declared.resize(marks.back());
            marks.pop_back();
            if (pugi::xml_node sib = first_element(n.next_sibling())) {
                n = sib;
                if (!enter(n)) return false;
                break;
            }
            n = n.parent();
            // The root's parent is the document node, which is not an element, so the walk ends
            // there.
            if (!n || n.type() != pugi::node_element) return true;
        }
    }
}

}  // namespace

bool xml_visit(std::string_view text, const XmlVisitor& visit, std::string* error) {
    // What XML forbids and pugixml would take: refused as the browser refuses it.
    if (!xml_text_allowed(text, error)) return false;
    pugi::xml_document doc;
    // parse_fragment keeps text at the top level and accepts a text without a root, so the checks
    // below can refuse both with their own reasons. The encoding is fixed because xml_text_allowed
    // has already proved UTF-8.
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
            // Blanks and line breaks beside the root are no error; the first other character is.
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
        // Fewer than two attributes cannot repeat a name, so such elements skip the sort.
        if (n.type() == pugi::node_element && n.first_attribute() && n.first_attribute().next_attribute()) {
            std::vector<std::string_view> names;
            for (pugi::xml_attribute a = n.first_attribute(); a; a = a.next_attribute()) names.emplace_back(a.name());
            // Sorting puts equal names side by side: b, a, b becomes a, b, b and is caught at i =
            // 2.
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
        // Climbing past the document node leaves `n` null, which ends the loop.
        if (n) n = n.next_sibling();
    }
    // Has to follow the root count, since it relies on there being exactly one root element.
    if (!namespaces_ok(doc.document_element(), error)) return false;
    // Iterative walk: a deeply nested file must not exhaust the stack.
    pugi::xml_node n = doc.first_child();
    while (n) {
        if (n.type() == pugi::node_element) {
            // The views given to the visitor point into `doc`, which dies with this call, so a
            // visitor must copy what it keeps.
            pugi::xml_attribute a = n.attribute("name");
            if (a) visit(n.name(), std::string_view(a.value()));
            else visit(n.name(), std::nullopt);
        }
        if (n.first_child()) {
            n = n.first_child();
            continue;
        }
        while (n && !n.next_sibling()) n = n.parent();
        // With a holding b and d, and b holding c, the walk climbs from c to b and goes on to d.
        if (n) n = n.next_sibling();
    }
    return true;
}

}  // namespace ne
