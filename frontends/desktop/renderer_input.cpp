// What the player asks for: the queue of actions run after the frame, the
// keyboard shortcuts and closing panels, and the checks the script mode uses.
#include <imgui_internal.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>

#include "frontends/desktop/glyph_ranges.h"
#include "frontends/desktop/renderer.h"
#include "platform/presentation.h"

namespace desk {
namespace {

// Searches depth first, the root itself included, and gives null when the id is not in the tree.
// Queued work and recorded items hold ids, so this is how they get back to a live widget.
ui::Widget* with_id(ui::Widget& root, uint64_t id) {
    if (root.id() == id) return &root;
    for (auto& c : root.children())
        if (ui::Widget* w = with_id(*c, id)) return w;
    return nullptr;
}

}  // namespace

// Stores the target's id and the current generation, not a pointer, so the widget may disappear
// before run_actions() looks it up. fn should work on the widget it is handed then, not on a
// captured reference to target.
void Renderer::act(const ui::Widget& target, std::function<void(ui::Widget&)> fn) {
    actions_.push_back({target.id(), generation_, std::move(fn)});
}

void Renderer::press(ui::Button* b) {
    act(*b, [this](ui::Widget& w) {
        // play_click runs only if Click() left the counter unchanged, or if there is no counter: 4
        // before and 5 after means it is skipped.
        uint64_t before = click_count ? click_count() : 0;
        static_cast<ui::Button&>(w).Click();
        if (play_click && (!click_count || click_count() == before)) play_click();
    });
}

void Renderer::run_actions() {
    // The queue is taken out first, so an action that queues another adds to the emptied actions_
    // and not to the list being walked. The new one waits for the next call.
    auto todo = std::move(actions_);
    actions_.clear();
    for (auto& a : todo) {
        // Tested for each action, since one that ran earlier in this loop may have changed the
        // generation or the root. Ids queued under another generation are dropped, not looked up
        // in the present tree.
        if (a.generation != generation_ || root_ == nullptr) continue;
        ui::Widget* w = with_id(*root_, a.target);
        if (w == nullptr) continue;  // an earlier action removed it
        a.fn(*w);
    }
}

bool Renderer::drawn_center(const ui::Widget& w, ImVec2& at) const {
    // Searched from the end, so the last rectangle noted for an id wins. When there is none, the
    // result is false and at keeps its old value.
    for (auto it = rects_.rbegin(); it != rects_.rend(); ++it)
        if (it->id == w.id()) {
            at = ImVec2((it->min.x + it->max.x) * 0.5f, (it->min.y + it->max.y) * 0.5f);
            return true;
        }
    return false;
}

bool Renderer::drawn_corner(const ui::Widget& w, ImVec2& at) const {
    for (auto it = rects_.rbegin(); it != rects_.rend(); ++it)
        if (it->id == w.id()) {
            at = it->min;
            return true;
        }
    return false;
}

bool Renderer::drawn_far_corner(const ui::Widget& w, ImVec2& at) const {
    for (auto it = rects_.rbegin(); it != rects_.rend(); ++it)
        if (it->id == w.id()) {
            at = it->max;
            return true;
        }
    return false;
}

// False means only that the key is refused for this panel. Otherwise the panel's own closing
// control is pressed, so its click handling runs, and a plain Hide() is the fallback. Both ways
// are queued, so the panel is still up when this returns true.
bool Renderer::close_panel(ui::Widget* p, bool from_key) {
    if (from_key && !ui::closes_by_key(*p)) return false;
    if (ui::Button* b = ui::close_control(*p)) {
        press(b);
        return true;
    }
    act(*p, [this](ui::Widget& panel) {
        panel.Hide();
    });
    return true;
}

// From the tree as it is now: an action since the last frame may have opened
// or closed a panel.
ui::Widget* Renderer::top_panel() const { return root_ != nullptr ? ui::active_panel(*root_) : nullptr; }

bool Renderer::modal_open() const { return root_ != nullptr && ui::modal_open(*root_); }

ui::Button* Renderer::next_month_button() const { return root_ != nullptr ? ui::primary_action(*root_) : nullptr; }

ui::Widget* Renderer::focused_widget() const {
    const ImGuiContext& g = *GImGui;
    // NavId can stay set while the highlight is hidden, for instance after the mouse was used;
    // that counts as no focus here.
    if (root_ == nullptr || g.NavId == 0 || g.NavDisableHighlight) return nullptr;
    auto it = items_.find(g.NavId);
    return it != items_.end() ? with_id(*root_, it->second.widget) : nullptr;
}

// The reverse of focused_widget(): scans items_ for the ImGui id that belongs to the widget. It
// fails for a widget without a recorded item and window.
bool Renderer::focus(const ui::Widget& w) {
    for (const auto& [id, item] : items_) {
        if (item.widget != w.id() || item.win == nullptr) continue;
        // FocusWindow can put the window's own remembered item in focus, so the wanted id is set
        // after it.
        ImGui::FocusWindow(item.win);
        ImGui::SetFocusID(id, item.win);
        // focused_widget() reports nothing while the highlight is off, so without this the next
        // Tab would start over instead of moving on.
        GImGui->NavDisableHighlight = false;
        GImGui->NavDisableMouseHover = true;
        return true;
    }
    return false;
}

bool Renderer::key_tab(bool back) {
    if (ImGui::GetIO().WantTextInput || root_ == nullptr) return false;
    // Within the topmost panel when one is up (a panel keeps the keyboard),
    // else over the whole screen; the controls that can take input now.
    ui::Widget* top = top_panel();
    std::vector<ui::Widget*> ring;
    // Tab follows the order of drawing, but each entry is checked against the live tree, as a
    // widget may have gone or been hidden since it was drawn.
    for (const auto& [id, item] : drawn_order_) {
        ui::Widget* w = with_id(*root_, item.widget);
        if (w == nullptr || !w->visible() || !ui::takes_enter(*w)) continue;
        bool inside = top == nullptr;
        for (const ui::Widget* a = w; a != nullptr && !inside; a = a->parent()) inside = a == top;
        if (inside) ring.push_back(w);
    }
    if (ring.empty()) return false;
    const ui::Widget* at = focused_widget();
    // ring.size() stands for "focus is not in the ring", which also covers no focus at all.
    size_t i = ring.size();
    for (size_t k = 0; k < ring.size(); ++k)
        if (ring[k] == at) i = k;
    // With three controls, forward from 2 gives (2 + 1) % 3 = 0 and back from 0 gives (0 + 3 - 1)
    // % 3 = 2. The size is added before subtracting because size_t cannot go below zero. From
    // outside the ring, Tab enters at the first control, or at the last when going back.
    size_t next = i == ring.size() ? (back ? ring.size() - 1 : 0) : (back ? (i + ring.size() - 1) % ring.size() : (i + 1) % ring.size());
    return focus(*ring[next]);
}

std::string Renderer::focused_name() const {
    const ui::Widget* w = focused_widget();
    return w != nullptr ? w->name() : std::string("none");
}

// Enter presses the control the keyboard is on (Dear ImGui presses only with
// Space); from no control it is the month's shortcut.
bool Renderer::key_enter() {
    if (ImGui::GetIO().WantTextInput || root_ == nullptr) return false;
    ui::Widget* focused = focused_widget();
    ui::Widget* target = ui::enter_target(*root_, focused);
    if (target == nullptr) return false;
    // A slider or a drop-down keeps Enter for itself, as Dear ImGui has it.
    if (target->kind() == ui::Kind::Slider || target->kind() == ui::Kind::Dropdown) return false;
    // Keeps where the keyboard was, not the target that was found; 0 means on no control. Nothing
    // is pressed here, the request is only counted.
    enter_on_ = focused != nullptr ? focused->id() : 0;
    ++pending_enter_;
    return true;
}

bool Renderer::key_escape() {
    // An open popup, such as a drop-down's list, or a text field keeps Escape for itself.
    if (ImGui::GetIO().WantTextInput || GImGui->OpenPopupStack.Size > 0) return false;
    ui::Widget* top = top_panel();
    if (top == nullptr || !ui::closes_by_key(*top)) return false;
    ++pending_escape_;
    return true;
}

// Gives one line per missing character and widget name, such as "U+2605 in title", without
// repeats.
std::vector<std::string> Renderer::missing_glyphs(ui::Widget& root) const {
    std::vector<std::string> out;
    auto check = [&](const std::string& text, const ui::Widget& w, bool heading) {
        ImFont* f = heading ? heading_ : font_;
        for_each_code_point(text.data(), text.data() + text.size(), [&](uint32_t cp) {
            if (cp == '\n' || cp == '\r' || cp == '\t') return;
            // Anything above U+FFFF is reported without a lookup, because a 16-bit ImWchar would
            // cut it: U+1F600 would be looked up as U+F600. The lookup without fallback matters
            // too, as the usual one returns a substitute glyph. A null font counts every character
            // as missing.
            bool ok = cp <= 0xFFFF && f != nullptr && f->FindGlyphNoFallback(static_cast<ImWchar>(cp)) != nullptr;
            if (!ok) {
                char buf[32];
                std::snprintf(buf, sizeof buf, "U+%04X", static_cast<unsigned>(cp));
                std::string line = std::string(buf) + " in " + w.name();
                if (std::find(out.begin(), out.end(), line) == out.end()) out.push_back(line);
            }
        });
    };
    std::function<void(ui::Widget&)> walk = [&](ui::Widget& w) {
        // A hidden widget takes its whole subtree out of the check.
        if (!w.shown()) return;
        if (w.kind() == ui::Kind::Label) {
            auto& l = static_cast<ui::Label&>(w);
            check(l.text(), l, ui::is_heading(l));
        } else if (w.kind() == ui::Kind::Dropdown) {
            for (auto& o : static_cast<ui::Dropdown&>(w).options()) check(o, w, false);
        }
        for (auto& c : w.children()) walk(*c);
    };
    walk(root);
    return out;
}

// Judges the rectangles and floating windows recorded while drawing, so a frame must have been
// drawn first. It looks for panels off the screen, controls cut off and controls that overlap.
std::vector<std::string> Renderer::layout_problems(ui::Widget& root) const {
    (void)root;
    std::vector<std::string> out;
    std::map<uint64_t, ImRect> drawn;
    for (const Rect& r : rects_) drawn[r.id] = ImRect(r.min, r.max);
    const ImGuiViewport* vp = ImGui::GetMainViewport();
    const ImRect screen(vp->Pos, ImVec2(vp->Pos.x + vp->Size.x, vp->Pos.y + vp->Size.y));
    const float tol = 0.5f;
    for (const Float& f : floats_) {
        // Of the modal panels only the top one is judged.
        if (f.win == nullptr || (f.modal && f.w != top_modal_)) continue;
        const ImGuiWindow* win = f.win;
        const ImRect outer = win->Rect();
        if (outer.Min.x < screen.Min.x - tol || outer.Min.y < screen.Min.y - tol || outer.Max.x > screen.Max.x + tol ||
            outer.Max.y > screen.Max.y + tol)
            out.push_back(f.w->name() + " sticks out of the window");
        const ImRect inner = win->InnerClipRect;
        // The body scrolls, in a window of its own when the panel has a foot.
        const ImGuiWindow* body = f.body != nullptr ? f.body : win;
        const ImRect body_inner = body->InnerClipRect;
        const bool scrolls = body->ScrollMax.y > 0 && body->ScrollbarY;
        // The controls drawn in this panel itself (not in a panel floating from it).
        std::vector<std::pair<const ui::Widget*, ImRect>> parts;
        // Nodes and panels add no rectangle of their own, but their inline children are still
        // visited. A child placed elsewhere is skipped with all below it.
        std::function<void(const ui::Widget&)> walk = [&](const ui::Widget& w) {
            for (auto& c : w.children()) {
                if (!c->shown() || ui::place_of(*c) != ui::Place::Inline) continue;
                auto it = drawn.find(c->id());
                if (it != drawn.end() && c->kind() != ui::Kind::Node && c->kind() != ui::Kind::Panel)
                    parts.push_back({c.get(), it->second});
                walk(*c);
            }
        };
        walk(*f.w);
        for (auto& [w, r] : parts) {
            // The panel's own closing controls are always in view, however
            // far its body scrolls.
            const bool closing = w->parent() == f.w && ui::goes_last(*w);
            const ImRect& in = closing ? inner : body_inner;
            bool cut = r.Min.x < in.Min.x - tol || r.Max.x > in.Max.x + tol;
            // Height is not judged for controls in a scrolling body, since scrolling can bring
            // them into view; width always is.
            if (!scrolls || closing) cut = cut || r.Min.y < in.Min.y - tol || r.Max.y > in.Max.y + tol;
            if (closing && (r.Min.y < screen.Min.y - tol || r.Max.y > screen.Max.y + tol)) cut = true;
            if (cut) out.push_back(w->name() + (closing ? " out of view in " : " clipped by ") + f.w->name());
        }
        for (size_t i = 0; i < parts.size(); ++i)
            for (size_t j = i + 1; j < parts.size(); ++j) {
                // A scrolled body passes under the foot, clipped by its own window.
                auto in_foot = [&](const ui::Widget* w) { return f.body != nullptr && w->parent() == f.w && ui::goes_last(*w); };
                if (in_foot(parts[i].first) != in_foot(parts[j].first)) continue;
                ImRect a = parts[i].second, b = parts[j].second;
                // Negative when the two are apart. Spans 10 to 50 and 45 to 80 give 50 - 45 = 5.
                // Both directions must exceed 1, so controls that merely touch are not reported.
                float ox = std::min(a.Max.x, b.Max.x) - std::max(a.Min.x, b.Min.x);
                float oy = std::min(a.Max.y, b.Max.y) - std::max(a.Min.y, b.Min.y);
                if (ox > 1 && oy > 1) out.push_back(parts[i].first->name() + " overlaps " + parts[j].first->name());
            }
    }
    return out;
}

}  // namespace desk
