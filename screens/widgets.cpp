/*
 * Builds the widget patterns that screens share, lays rows out in lines and delays refreshes
 * nobody can see. Each builder adds its widgets to the given parent, wires their clicks and
 * returns plain pointers for the caller to fill in. A message box takes its default close caption
 * when it is built, so a later change of that caption does not reach it.
 */
#include "screens/widgets.h"

namespace layout {

ui::Panel* window(ui::Widget& parent, const std::string& name, const std::string& close_label) {
    auto* p = parent.add<ui::Panel>(name);
    p->set_role(ui::Role::Window);
    if (!close_label.empty()) {
        auto* b = p->add<ui::Button>(name + "_close", close_label);
        b->set_role(ui::Role::Close);
        b->on_click.push_back([p] { p->Hide(); });
    }
    return p;
}

namespace {
// Each thread has its own caption; setting it on one does not change boxes built on another.
thread_local std::string t_ok_caption = "OK";
}

void set_ok_caption(std::string text) { t_ok_caption = text.empty() ? std::string("OK") : std::move(text); }

Message message(ui::Widget& parent, const std::string& name, const std::string& text_label,
                const std::string& close_label, const std::string& close_text) {
    auto* p = parent.add<ui::Panel>(name);
    p->set_role(ui::Role::Message);
    auto* t = p->add<ui::Label>(text_label);
    // For a box named "past_notice" the defaults give the button "past_notice_close" and the
    // caption label "past_notice_close_txt".
    auto* b = p->add<ui::Button>(name + "_close", close_label.empty() ? name + "_close_txt" : close_label,
                                    close_text.empty() ? t_ok_caption : close_text);
    b->set_role(ui::Role::Close);
    b->on_click.push_back([p] { p->Hide(); });
    return {p, t, b};
}

ui::Button* button(ui::Widget& parent, const std::string& name, const std::string& caption_label,
                   std::function<void()> on_click, const std::string& caption) {
    auto* b = parent.add<ui::Button>(name, caption_label, caption);
    // An empty function is not added, since calling one throws.
    if (on_click) b->on_click.push_back(std::move(on_click));
    return b;
}

ui::Label* label(ui::Widget& parent, const std::string& name, const std::string& text) {
    return parent.add<ui::Label>(name, text);
}

ui::Label* help(ui::Widget& window, const std::string& name, ui::Widget* where) {
    auto* panel = window.add<ui::Panel>(name + "_panel");
    panel->set_role(ui::Role::Help);
    auto* text = label(*panel, name);
    auto* close = panel->add<ui::Button>(panel->name() + "_close", panel->name() + "_close_txt", "OK");
    close->set_role(ui::Role::Close);
    close->on_click.push_back([panel] { panel->Hide(); });
    auto* btn = button(where ? *where : window, name + "_btn", name + "_btn_txt",
                       [panel] { panel->set_shown(!panel->shown()); }, "?");
    btn->set_role(ui::Role::HelpButton);
    return text;
}

ui::Button* opener(ui::Widget& parent, const std::string& name, const std::string& caption_label, ui::Widget* target) {
    return button(parent, name, caption_label, [target] { target->Show(); });
}

size_t text_chars(const std::string& s) {
    size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

void flow(ui::Widget& row, size_t line_chars) {
    size_t used = 0;
    bool first = true;
    for (const auto& c : row.children()) {
        // A hidden child takes no room and keeps its old same-line flag.
        if (!c->shown()) continue;
        // With line_chars 20 and captions of 5, 6 and 8, the widths are 8, 9 and 11: the second
        // fits at 17, the third would reach 28 and starts a line with 11 used.
        size_t w = text_chars(ui::text_of(c.get())) + kFlowFrameChars;
        c->set_same_line(!first && used + w <= line_chars);
        used = c->same_line() ? used + w : w;
        first = false;
    }
}

std::function<void()> seen_refresh(std::vector<ui::Widget*> panels, const std::vector<ui::Label*>& labels,
                                   std::function<void()> refresh) {
    // Shared by the labels and the returned function, so it lives as long as either holds it.
    auto owed = std::make_shared<ui::PutOff>(std::move(refresh));
    for (ui::Label* l : labels) l->put_off_by(owed);
    return [panels = std::move(panels), owed] {
        // One visible panel is enough to run the refresh; with an empty list it is put off each
        // time.
        for (const ui::Widget* p : panels)
            if (p->visible()) return owed->now();
        owed->later();
    };
}

}  // namespace layout
