/*
 * Turns a widget id and a value into a call on the widget itself, and answers with an empty string
 * or the reason nothing was done. Click, slide, toggle and choose share one gate, reachable, whose
 * first failed test gives the reason. Closing looks at the panel's place and role instead of its
 * kind.
 */
#include "platform/ui_input.h"

#include <cmath>

#include "platform/presentation.h"

namespace ui {
namespace {

bool inside(const Widget& w, const Widget& ancestor) {
    for (const Widget* a = &w; a != nullptr; a = a->parent())
        if (a == &ancestor) return true;
    return false;
}

// The widget if the player can reach it now, else null with the reason.
Widget* reachable(Widget& root, uint64_t id, Kind kind, std::string& why) {
    Widget* w = find_by_id(root, id);
    if (w == nullptr) {
        why = "no widget " + std::to_string(id);
        return nullptr;
    }
    if (!w->visible()) {
        why = "widget " + std::to_string(id) + " is hidden";
        return nullptr;
    }
    // The callers static_cast the result to the class of the kind they asked for, so this test is
    // what makes the cast valid.
    if (kind != w->kind()) {
        why = "widget " + std::to_string(id) + " is a " + kind_name(w->kind());
        return nullptr;
    }
    Widget* top = active_panel(root);
    // The walk in inside starts at the widget itself, so the modal panel and what it holds stay
    // reachable.
    if (top != nullptr && place_of(*top) == Place::Modal && !inside(*w, *top)) {
        why = "widget " + std::to_string(id) + " is beneath a message";
        return nullptr;
    }
    return w;
}

}  // namespace

std::string input_click(Widget& root, uint64_t id) {
    std::string why;
    if (auto* b = static_cast<Button*>(reachable(root, id, Kind::Button, why))) b->Click();
    return why;
}

std::string input_slide(Widget& root, uint64_t id, float value) {
    std::string why;
    if (!std::isfinite(value)) return "not a number";
    if (auto* s = static_cast<Slider*>(reachable(root, id, Kind::Slider, why))) s->set_value(value);
    return why;
}

std::string input_toggle(Widget& root, uint64_t id, bool on) {
    std::string why;
    if (auto* t = static_cast<Toggle*>(reachable(root, id, Kind::Toggle, why))) t->set_on(on);
    return why;
}

std::string input_choose(Widget& root, uint64_t id, int index) {
    std::string why;
    auto* d = static_cast<Dropdown*>(reachable(root, id, Kind::Dropdown, why));
    if (d == nullptr) return why;
    // The sign is tested before the cast to size_t. With three options 0 to 2 pass and 3 is
    // refused; an empty list refuses every index.
    if (index < 0 || static_cast<size_t>(index) >= d->options().size()) return "no choice " + std::to_string(index);
    d->set_value(index);
    return {};
}

std::string input_close(Widget& root, uint64_t panel_id) {
    Widget* p = find_by_id(root, panel_id);
    if (p == nullptr || !p->visible()) return "no shown panel " + std::to_string(panel_id);
    if (place_of(*p) == Place::Inline) return "widget " + std::to_string(panel_id) + " is not a panel";
    Widget* top = active_panel(root);
    if (top != nullptr && place_of(*top) == Place::Modal && top != p) return "another message is up";
    if (p->role() == Role::End) return "the end of a game closes only through its own controls";
    // Clicking the control runs what the button is set to do, which Hide alone would skip.
    if (Button* b = close_control(*p)) b->Click();
    else if (p->role() == Role::Message) return "the message waits for an answer";
    else p->Hide();
    return {};
}

}  // namespace ui
