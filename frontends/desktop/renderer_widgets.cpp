// One widget of the tree as a Dear ImGui control; a change the player makes
// is queued as the widget's own operation.
#include <imgui_internal.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "frontends/desktop/chart_draw.h"
#include "frontends/desktop/renderer.h"
#include "frontends/desktop/theme.h"
#include "platform/presentation.h"

namespace desk {
namespace {

// An icon as a character of the text font: the caption of an icon-only
// button, and an image without a drawing of its own.
const char* icon_glyph(ui::Icon icon) {
    switch (icon) {
        case ui::Icon::Star: return "\xE2\x98\x85";       // U+2605
        case ui::Icon::StarEmpty: return "\xE2\x98\x86";  // U+2606
        case ui::Icon::Heart: return "\xE2\x99\xA5";      // U+2665
        case ui::Icon::Smile: return "\xE2\x98\xBA";      // U+263A
        case ui::Icon::Link: return "\xE2\x86\x97";       // U+2197
        case ui::Icon::Game: return "\xE2\x96\xB6";       // U+25B6
        case ui::Icon::None: break;
    }
    // Reached for None; callers get an empty string, never null.
    return "";
}

float clamp01(float v) {
    // Every comparison with NaN is false, so the negated test catches it where v < 0 would let it
    // through.
    if (!(v >= 0)) return 0;  // NaN too
    return v > 1 ? 1 : v;
}

}  // namespace

// The casts rely on kind() matching the real class. Nodes and panels leave the switch and are laid
// out by role below.
void Renderer::draw_widget(ui::Widget& w) {
    switch (w.kind()) {
        case ui::Kind::Label: draw_label(static_cast<ui::Label&>(w)); return;
        case ui::Kind::Button: draw_button(static_cast<ui::Button&>(w)); return;
        case ui::Kind::Slider: draw_slider(static_cast<ui::Slider&>(w)); return;
        case ui::Kind::Toggle: draw_toggle(static_cast<ui::Toggle&>(w)); return;
        case ui::Kind::Dropdown: draw_dropdown(static_cast<ui::Dropdown&>(w)); return;
        case ui::Kind::FillBar: draw_fillbar(static_cast<ui::FillBar&>(w)); return;
        case ui::Kind::Image: draw_image(static_cast<ui::Image&>(w)); return;
        case ui::Kind::Chart: draw_chart(static_cast<ui::Chart&>(w)); return;
        case ui::Kind::Node:
        case ui::Kind::Panel: break;
    }
    if (w.role() == ui::Role::List) {
        draw_list(w);
        return;
    }
    // draw_pair() reads children 0 and 1 and measures the parent's other rows, so all of this must
    // hold first. A pair that fails the test is drawn as an ordinary group.
    if (w.role() == ui::Role::Pair && w.children().size() == 2 && w.parent() != nullptr) {
        draw_pair(w);
        return;
    }
    ImGui::BeginGroup();
    draw_children(w, nullptr, nullptr, ui::lays_out_as_row(w));
    ImGui::EndGroup();
}

// Aligns the values of sibling pairs at their right edge. Each row measures all the shown pairs
// again, so the rows agree without shared state.
void Renderer::draw_pair(ui::Widget& row) {
    auto width_of = [](const ui::Widget& w) { return ImGui::CalcTextSize(ui::text_of(&w).c_str()).x; };
    float cap_w = 0, val_w = 0;
    for (const auto& r : row.parent()->children()) {
        if (r->role() != ui::Role::Pair || !r->shown() || r->children().size() != 2) continue;
        cap_w = std::max(cap_w, width_of(*r->children()[0]));
        val_w = std::max(val_w, width_of(*r->children()[1]));
    }
    ui::Widget& cap = *row.children()[0];
    ui::Widget& val = *row.children()[1];
    const float x0 = ImGui::GetCursorPosX();
    ImGui::BeginGroup();
    if (cap.shown()) draw_widget(cap);
    if (val.shown()) {
        if (cap.shown()) ImGui::SameLine(0, 0);
        // With cap_w 100, val_w 60, scale 1 and a value 40 wide, the value starts at x0 + 144 and
        // ends at x0 + 184, where the values of the other rows end too.
        ImGui::SetCursorPosX(x0 + cap_w + 24 * s_ + val_w - width_of(val));
        draw_widget(val);
    }
    ImGui::EndGroup();
}

void Renderer::draw_label(ui::Label& l) {
    const std::string& t = l.text();
    // Without a heading font the label is treated as plain text throughout, which keeps PushFont
    // and PopFont in step.
    bool heading = ui::is_heading(l) && heading_ != nullptr;
    if (heading) ImGui::PushFont(heading_);
    bool red = l.color() == ui::Color::Red;
    if (red) ImGui::PushStyleColor(ImGuiCol_Text, theme::kRed);
    if (line_framed_) ImGui::AlignTextToFramePadding();
    if (heading && in_menu_ && !l.same_line()) {  // a heading over a column of big buttons is centred on it
        // Measured after PushFont, so this is the width in the heading font. A heading wider than
        // the menu keeps its left edge.
        float tw = ImGui::CalcTextSize(t.c_str()).x;
        if (tw < menu_w_) ImGui::SetCursorPosX(ImGui::GetCursorPosX() + (menu_w_ - tw) * 0.5f);
    }
    // A label placed on a line with a width of its own keeps that width, its
    // text centred, so the controls after it stay put as the text changes.
    const float slot = l.same_line() && !heading && t.find('\n') == std::string::npos ? l.width() * s_ : 0.0f;
    const float text_w = slot > 0 ? ImGui::CalcTextSize(t.c_str()).x : 0.0f;
    // A slot of 100 around text 60 wide gives 20 on each side; text that fills or exceeds its slot
    // gets no padding.
    const float pad = slot > text_w ? (slot - text_w) * 0.5f : 0.0f;
    if (pad > 0) ImGui::SetCursorPosX(ImGui::GetCursorPosX() + pad);
    float start = ImGui::GetCursorStartPos().x;
    // Leaves at least 120 layout units from the cursor, so a label that starts far along a line is
    // not squeezed into a narrow column.
    float wrap = std::max(ImGui::GetCursorPosX() + 120 * s_, start + wrap_w_);
    ImGui::PushTextWrapPos(wrap);
    ImGui::TextUnformatted(t.data(), t.data() + t.size());
    ImGui::PopTextWrapPos();
    if (pad > 0) {
        // Noted before the spacer below becomes ImGui's last item. The spacer then completes the
        // slot: 20 + 60 + 20 = 100. Headings never get padding, so this early return has no font
        // to pop.
        note_rect(&l);
        ImGui::SameLine(0, 0);
        ImGui::Dummy(ImVec2(pad, 0));
        if (red) ImGui::PopStyleColor();
        return;
    }
    if (red) ImGui::PopStyleColor();
    if (heading) ImGui::PopFont();
    note_rect(&l);
}

void Renderer::draw_button(ui::Button& b) {
    const ui::Caption shown = ui::caption_of(b);
    std::string cap = shown.icon != ui::Icon::None ? icon_glyph(shown.icon) : shown.text;
    // Zero lets ImGui fit the button to its caption.
    ImVec2 size(b.width() > 0 ? b.width() * s_ : 0, 0);
    // lead_button_w_ is a minimum for buttons that start their own line; the menu size below
    // replaces both widths.
    if (!b.same_line() && lead_button_w_ > size.x) size.x = lead_button_w_;
    // Counts the style colours pushed. Each branch must set it to its own number of pushes, or the
    // style stack is left unbalanced.
    int colors = 0;
    if (in_menu_ && b.role() != ui::Role::HelpButton && !b.same_line()) {
        size = ImVec2(menu_w_, menu_btn_h_);
    }
    if (b.role() == ui::Role::Primary) {
        ImGui::PushStyleColor(ImGuiCol_Button, theme::kAccent);
        ImGui::PushStyleColor(ImGuiCol_ButtonHovered, theme::kAccentHover);
        ImGui::PushStyleColor(ImGuiCol_ButtonActive, theme::kAccentActive);
        ImGui::PushStyleColor(ImGuiCol_Text, theme::kOnAccent);
        colors = 4;
    } else if (b.role() == ui::Role::Tab && b.selected()) {
        ImGui::PushStyleColor(ImGuiCol_Button, ImGui::GetStyleColorVec4(ImGuiCol_TabActive));
        // The same colour as at rest, so the selected tab does not change under the mouse.
        ImGui::PushStyleColor(ImGuiCol_ButtonHovered, ImGui::GetStyleColorVec4(ImGuiCol_TabActive));
        ImGui::PushStyleColor(ImGuiCol_Text, theme::kOnAccent);
        colors = 3;
    } else if (b.role() == ui::Role::Tab) {
        ImGui::PushStyleColor(ImGuiCol_Button, ImGui::GetStyleColorVec4(ImGuiCol_Tab));
        ImGui::PushStyleColor(ImGuiCol_ButtonHovered, ImGui::GetStyleColorVec4(ImGuiCol_TabHovered));
        colors = 2;
    } else if (b.role() == ui::Role::Banner) {
        ImGui::PushStyleColor(ImGuiCol_Button, theme::kBanner);
        colors = 1;
    }
    // ImGui derives a control's id from its caption, so two buttons with the same text or icon
    // need the widget's own id to stay apart.
    push_id(b);
    bool pressed = ImGui::Button(cap.c_str(), size);
    ImGui::PopID();
    if (colors) ImGui::PopStyleColor(colors);
    note_rect(&b);
    // Only queues the click: the tree is still being walked here, and a click may change it.
    if (pressed) press(&b);
}

void Renderer::draw_slider(ui::Slider& sl) {
    float v = sl.value();
    // A maximum below the minimum is raised to it, so the range is never reversed.
    float lo = sl.min(), hi = std::max(sl.min(), sl.max());
    // The amount is written beside the track, in the game's number form, so
    // the knob never sits on its digits.
    const std::string amount = ui::value_text(sl);
    // A fixed sample is measured instead of the current amount, so the track keeps its length
    // while the number changes.
    const float amount_w = ImGui::CalcTextSize("-999,999,999").x;
    float track = (sl.width() > 0 ? sl.width() : 320) * s_;
    // With scale 1, wrap_w_ 400, a sample width of 90 and spacing 8, the default 320 is cut to
    // 302. The floor of 80 layout units wins in a very narrow space.
    track = std::max(80 * s_, std::min(track, wrap_w_ - amount_w - ImGui::GetStyle().ItemSpacing.x));
    ImGui::SetNextItemWidth(track);
    push_id(sl);
    // Amounts move in whole steps; Ctrl+click types one in.
    bool changed = ImGui::SliderFloat("##v", &v, lo, hi, "", ImGuiSliderFlags_NoInput);
    ImGui::PopID();
    note_rect(&sl);
    ImGui::SameLine();
    ImGui::AlignTextToFramePadding();
    ImGui::TextUnformatted(amount.c_str());
    // v is captured by value because the action runs after this function has returned. A drag
    // queues one action for each frame in which the value changes.
    if (changed) act(sl, [this, v](ui::Widget& w) {
        static_cast<ui::Slider&>(w).set_value(v);
    });
}

void Renderer::draw_toggle(ui::Toggle& t) {
    bool on = t.on();
    std::string cap = ui::caption_of(t).text;
    push_id(t);
    bool changed = ImGui::Checkbox(cap.c_str(), &on);
    ImGui::PopID();
    note_rect(&t);
    // Carries the new state rather than a request to flip, so the result does not depend on what
    // the toggle holds when the action runs.
    if (changed) act(t, [this, on](ui::Widget& w) {
        static_cast<ui::Toggle&>(w).set_on(on);
    });
}

void Renderer::draw_dropdown(ui::Dropdown& d) {
    const auto& opts = d.options();
    int v = d.value();
    // A value outside the list, such as -1, shows an empty preview instead of indexing past the
    // options.
    const char* preview = (v >= 0 && static_cast<size_t>(v) < opts.size()) ? opts[static_cast<size_t>(v)].c_str() : "";
    ImGui::SetNextItemWidth((d.width() > 0 ? d.width() : 300) * s_);
    push_id(d);
    if (ImGui::BeginCombo("##dd", preview)) {
        for (size_t i = 0; i < opts.size(); ++i) {
            bool sel = static_cast<int>(i) == v;
            // The index serves as id, so options with the same text remain separate entries.
            ImGui::PushID(static_cast<int>(i));
            if (ImGui::Selectable(opts[i].c_str(), sel)) {
                int pick = static_cast<int>(i);
                act(d, [this, pick](ui::Widget& w) {
                    static_cast<ui::Dropdown&>(w).set_value(pick);
                });
            }
            // Opens the list with the current option in focus.
            if (sel) ImGui::SetItemDefaultFocus();
            ImGui::PopID();
        }
        ImGui::EndCombo();
    }
    ImGui::PopID();
    note_rect(&d);
}

void Renderer::draw_fillbar(ui::FillBar& f) {
    // The layout writes the figure beside the bar; the bar itself shows none.
    float v = clamp01(f.fill());
    // PlotHistogram is the colour ImGui fills a progress bar with.
    ImGui::PushStyleColor(ImGuiCol_PlotHistogram, ui::is_low(f) ? theme::kBarLow : theme::kBarGood);
    // The empty string suppresses the text; a null overlay would make ImGui write the percentage.
    ImGui::ProgressBar(v, ImVec2((f.width() > 0 ? f.width() : 280) * s_, 0), "");
    ImGui::PopStyleColor();
    note_rect(&f);
}

void Renderer::draw_image(ui::Image& im) {
    if (im.icon() == ui::Icon::Heart || im.icon() == ui::Icon::Smile) {
        // As tall as the bar it marks, so both sit on one line.
        float size = ImGui::GetFrameHeight();
        ImVec2 p = ImGui::GetCursorScreenPos();
        // Draw list shapes take no room in the layout, so the Dummy reserves the square they are
        // drawn into.
        ImGui::Dummy(ImVec2(size, size));
        note_rect(&im);
        ImDrawList* dl = ImGui::GetWindowDrawList();
        ImVec2 c(p.x + size * 0.5f, p.y + size * 0.5f);
        if (im.icon() == ui::Icon::Heart) {
            // Two round lobes over a point: the lines from the point touch
            // the lobes, so the three shapes join without a seam.
            float r = size * 0.27f, a = r * 0.75f, b = r * 0.582f, d = r * 0.7071f;
            ImVec2 left(c.x - a, c.y - b), right(c.x + a, c.y - b);
            ImVec2 tip(c.x, left.y + d + a + d);
            // The points go round the outline in order, as AddConvexPolyFilled needs a convex
            // shape.
            ImVec2 pts[5] = {left, right, ImVec2(right.x + d, right.y + d), tip, ImVec2(left.x - d, left.y + d)};
            dl->AddConvexPolyFilled(pts, 5, theme::kHeart);
            dl->AddCircleFilled(left, r, theme::kHeart, 24);
            dl->AddCircleFilled(right, r, theme::kHeart, 24);
        } else {
            float r = size * 0.45f;
            dl->AddCircleFilled(c, r, theme::kSmile, 32);
            dl->AddCircle(c, r, theme::kSmileEdge, 32, std::max(1.0f, s_));
            float eye = std::max(1.0f, r * 0.13f);
            dl->AddCircleFilled(ImVec2(c.x - r * 0.36f, c.y - r * 0.25f), eye, theme::kSmileEdge, 12);
            dl->AddCircleFilled(ImVec2(c.x + r * 0.36f, c.y - r * 0.25f), eye, theme::kSmileEdge, 12);
            // Screen y grows downwards, so angles from 0.18 to 0.82 pi, about 32 to 148 degrees,
            // trace the lower part of the circle and the mouth curves up.
            dl->PathArcTo(ImVec2(c.x, c.y + r * 0.02f), r * 0.58f, IM_PI * 0.18f, IM_PI * 0.82f, 16);
            dl->PathStroke(theme::kSmileEdge, 0, std::max(1.0f, r * 0.12f));
        }
        return;
    }
    const bool hollow = im.icon() == ui::Icon::StarEmpty;  // a place of the rating not reached yet
    if (im.icon() != ui::Icon::Star && !hollow) {
        ImGui::TextUnformatted(icon_glyph(im.icon()));
        note_rect(&im);
        return;
    }
    float size = ImGui::GetTextLineHeight() * 1.35f;
    ImVec2 p = ImGui::GetCursorScreenPos();
    ImGui::Dummy(ImVec2(size, size));
    note_rect(&im);
    ImDrawList* dl = ImGui::GetWindowDrawList();
    ImVec2 c(p.x + size * 0.5f, p.y + size * 0.52f);
    float ro = size * 0.5f, ri = ro * 0.42f;
    ImVec2 pts[10];
    for (int i = 0; i < 10; ++i) {
        // Starts straight up at -90 degrees and turns 36 degrees a step. Even points are the tips
        // at ro and odd ones the notches at ri.
        float a = -IM_PI / 2 + static_cast<float>(i) * IM_PI / 5;
        float r = (i % 2 == 0) ? ro : ri;
        pts[i] = ImVec2(c.x + std::cos(a) * r, c.y + std::sin(a) * r);
    }
    // A star is a fan around its centre.
    if (!hollow)
        for (int i = 0; i < 10; ++i) dl->AddTriangleFilled(c, pts[i], pts[(i + 1) % 10], theme::kStar);
    dl->AddPolyline(pts, 10, theme::kStarEdge, ImDrawFlags_Closed, std::max(1.0f, s_));
}

void Renderer::draw_chart(ui::Chart& c) {
    draw_price_chart(c, s_, wrap_w_);
    note_rect(&c);
}

}  // namespace desk
