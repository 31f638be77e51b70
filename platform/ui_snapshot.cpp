#include "platform/ui_snapshot.h"

#include <nlohmann/json.hpp>

#include "platform/presentation.h"
#include <unordered_map>
#include <unordered_set>

namespace ui {
namespace {

using Json = nlohmann::ordered_json;

bool is_caption(const Widget& w) {
    const Widget* p = w.parent();
    if (p == nullptr || w.kind() != Kind::Label) return false;
    if (p->kind() == Kind::Button) return static_cast<const Button*>(p)->caption == &w;
    if (p->kind() == Kind::Toggle) return static_cast<const Toggle*>(p)->caption == &w;
    return false;
}

// What a control without a caption of its own shows instead (a renderer
// reads the text only when the caption is empty).
void caption_json(const Widget& w, Json& j) {
    Caption c = caption_of(w);
    if (c.icon != Icon::None) j["caption_icon"] = icon_name(c.icon);
    else if (c.text != text_of(&w)) j["caption"] = c.text;
}

// The widget's own state, without its children.
Json own(const Widget& w, bool with_shown) {
    Json j;
    j["id"] = w.id();
    j["kind"] = kind_name(w.kind());
    j["name"] = w.name();
    if (w.role != Role::None) j["role"] = role_name(w.role);
    if (with_shown) {
        j["shown"] = w.shown();
        if (!w.title().empty()) j["title"] = w.title();
        if (w.same_line) j["same_line"] = true;
        if (w.enter_key) j["enter_key"] = true;
        if (w.width > 0) j["width"] = w.width;
        if (w.height > 0) j["height"] = w.height;
        if (w.y_offset() != 0) j["y_offset"] = w.y_offset();
        // The presentation policy's layout answers, so that no renderer writes its own.
        if (lays_out_as_row(w)) j["row"] = true;
        if (heads_list(w)) j["header"] = true;
        if (goes_last(w)) j["last"] = true;
    }
    switch (w.kind()) {
        case Kind::Label: {
            const auto& l = static_cast<const Label&>(w);
            j["text"] = l.text();
            if (l.color() == Color::Red) j["color"] = "red";
            if (with_shown && is_heading(l)) j["heading"] = true;
            break;
        }
        case Kind::Button:
            j["text"] = text_of(&w);
            if (with_shown) caption_json(w, j);
            // Always written for tabs, so a change list also tells a choice that ended.
            if (w.role == Role::Tab) j["selected"] = static_cast<const Button&>(w).selected();
            break;
        case Kind::Slider: {
            const auto& s = static_cast<const Slider&>(w);
            j["min"] = s.min();
            j["max"] = s.max();
            j["value"] = s.value();
            if (with_shown) j["whole"] = s.whole();
            j["value_text"] = value_text(s);
            break;
        }
        case Kind::Toggle:
            j["on"] = static_cast<const Toggle&>(w).on();
            if (with_shown) {
                j["text"] = text_of(&w);
                caption_json(w, j);
            }
            break;
        case Kind::Dropdown: {
            const auto& d = static_cast<const Dropdown&>(w);
            j["options"] = d.options();
            j["value"] = d.value();
            break;
        }
        case Kind::FillBar:
            j["fill"] = static_cast<const FillBar&>(w).fill();
            // Always written, so a change list also tells a bar that is low no more.
            if (with_shown) j["low"] = is_low(static_cast<const FillBar&>(w));
            break;
        case Kind::Image:
            if (with_shown) j["icon"] = icon_name(static_cast<const Image&>(w).icon);
            break;
        case Kind::Chart: {
            const auto& c = static_cast<const Chart&>(w);
            Json cats = Json::object();
            for (const auto& [name, points] : c.data()) {
                Json ys = Json::array();
                for (const auto& p : points) ys.push_back(p.y);
                cats[name] = ys;
            }
            j["categories"] = cats;
            if (with_shown) {
                Json xs = Json::array(), ys = Json::array();
                if (const auto* pts = c.series(Role::Price))
                    for (const auto& p : *pts) {
                        xs.push_back(p.x);
                        ys.push_back(p.y);
                    }
                j["series"] = ys;
                j["x"] = xs;
                if (!c.lines().empty()) {
                    Json lines = Json::array();
                    for (const auto& [cat, label] : c.lines()) {
                        Json lx = Json::array(), ly = Json::array();
                        auto it = c.data().find(cat);
                        if (it != c.data().end())
                            for (const auto& p : it->second) {
                                lx.push_back(p.x);
                                ly.push_back(p.y);
                            }
                        lines.push_back({{"name", cat}, {"label", label}, {"x", lx}, {"y", ly}});
                    }
                    j["lines"] = lines;
                    Json marks = Json::array();
                    for (const auto& m : c.marks()) marks.push_back({{"x", m.x}, {"kind", m.kind}});
                    j["marks"] = marks;
                    j["mark_names"] = c.mark_names;
                    if (c.years_from != 0) j["years_from"] = c.years_from;
                }
            }
            break;
        }
        default: break;
    }
    return j;
}

Json shown_node(const Widget& w) {
    Json j = own(w, false);
    Json kids = Json::array();
    for (const auto& c : w.children())
        if (c->shown() && !(c->kind() == Kind::Label && w.kind() == Kind::Button)) kids.push_back(shown_node(*c));
    if (!kids.empty()) j["children"] = kids;
    return j;
}

Json full_node(const Widget& w) {
    Json j = own(w, true);
    Json kids = Json::array();
    for (const auto& c : w.children())
        if (!is_caption(*c)) kids.push_back(full_node(*c));
    j["children"] = kids;
    return j;
}

std::string dump(const Json& j) { return j.dump(-1, ' ', false, Json::error_handler_t::replace); }

thread_local uint64_t t_last_root = 0;

void index(Widget& w, std::unordered_map<uint64_t, Widget*>& out) {
    out[w.id()] = &w;
    for (auto& c : w.children()) index(*c, out);
}

}  // namespace

const Widget& owner_of(const Widget& w) { return is_caption(w) ? *w.parent() : w; }

std::string snapshot_json(const Widget& root) {
    if (!root.shown()) return "null";
    return dump(shown_node(root));
}

std::string tree_json(const Widget& root) { return dump(full_node(root)); }

std::string changes_json(Widget& root) {
    Changes ch = take_changes();
    Json out;
    out["reset"] = root.id() != t_last_root;
    t_last_root = root.id();
    Json nodes = Json::array();
    if (!out["reset"].get<bool>()) {
        std::unordered_map<uint64_t, Widget*> by_id;
        index(root, by_id);
        // A subtree sent whole covers every change inside it.
        std::unordered_set<const Widget*> whole;
        std::vector<const Widget*> whole_order;
        for (uint64_t id : ch.structure)
            if (auto it = by_id.find(id); it != by_id.end())
                if (whole.insert(&owner_of(*it->second)).second) whole_order.push_back(&owner_of(*it->second));
        auto covered = [&](const Widget* w, bool self) {
            for (const Widget* a = self ? w : w->parent(); a != nullptr; a = a->parent())
                if (whole.count(a)) return true;
            return false;
        };
        for (const Widget* w : whole_order)
            if (!covered(w, false)) nodes.push_back(full_node(*w));
        std::unordered_set<const Widget*> sent;
        for (uint64_t id : ch.props) {
            auto it = by_id.find(id);
            if (it == by_id.end()) continue;  // gone since
            const Widget* w = &owner_of(*it->second);
            if (covered(w, true) || !sent.insert(w).second) continue;
            nodes.push_back(own(*w, true));
        }
    }
    out["nodes"] = nodes;
    return dump(out);
}

}  // namespace ui
