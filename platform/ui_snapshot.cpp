#include "platform/ui_snapshot.h"

#include <nlohmann/json.hpp>

namespace ui {
namespace {

nlohmann::ordered_json node(const Widget& w) {
    nlohmann::ordered_json j;
    j["kind"] = kind_name(w.kind());
    j["name"] = w.name();
    if (!w.role.empty()) j["role"] = w.role;
    switch (w.kind()) {
        case Kind::Label: {
            const auto& l = static_cast<const Label&>(w);
            j["text"] = l.text();
            if (l.color() == Color::Red) j["color"] = "red";
            break;
        }
        case Kind::Button: j["text"] = text_of(&w); break;
        case Kind::Slider: {
            const auto& s = static_cast<const Slider&>(w);
            j["min"] = s.min();
            j["max"] = s.max();
            j["value"] = s.value();
            break;
        }
        case Kind::Toggle: j["on"] = static_cast<const Toggle&>(w).on(); break;
        case Kind::Dropdown: {
            const auto& d = static_cast<const Dropdown&>(w);
            j["options"] = d.options();
            j["value"] = d.value();
            break;
        }
        case Kind::FillBar: j["fill"] = static_cast<const FillBar&>(w).fill(); break;
        case Kind::Chart: {
            nlohmann::ordered_json cats = nlohmann::ordered_json::object();
            for (const auto& [name, points] : static_cast<const Chart&>(w).data()) {
                nlohmann::ordered_json ys = nlohmann::ordered_json::array();
                for (const auto& p : points) ys.push_back(p.y);
                cats[name] = ys;
            }
            j["categories"] = cats;
            break;
        }
        default: break;
    }
    nlohmann::ordered_json kids = nlohmann::ordered_json::array();
    for (const auto& c : w.children())
        if (c->shown() && !(c->kind() == Kind::Label && w.kind() == Kind::Button)) kids.push_back(node(*c));
    if (!kids.empty()) j["children"] = kids;
    return j;
}

}  // namespace

std::string snapshot_json(const Widget& root) {
    if (!root.shown()) return "null";
    return node(root).dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace ui
