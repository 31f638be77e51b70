// The screen's areas (top bar, menu column, content), the floating panels with
// their stacking.
#include "frontends/desktop/renderer.h"

#include <imgui_internal.h>

#include "platform/presentation.h"

#include <algorithm>
#include <cstdio>

namespace desk {
namespace {

constexpr ImGuiWindowFlags kAreaFlags = ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize |
                                        ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoMove |
                                        ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoBringToFrontOnFocus |
                                        ImGuiWindowFlags_NoFocusOnAppearing;

ui::Widget* child_with_role(ui::Widget& w, ui::Role role) {
    for (auto& c : w.children())
        if (c->role() == role && c->shown()) return c.get();
    return nullptr;
}

}  // namespace

ImVec2 Renderer::beside_place(const ImRect& anchor, float figures_bottom, ImVec2 size, const ImRect& area) const {
    const float gap = 8 * s_;
    auto clamp_y = [&](float y) { return std::max(area.Min.y, std::min(y, area.Max.y - size.y)); };
    auto clamp_x = [&](float x) { return std::max(area.Min.x, std::min(x, area.Max.x - size.x)); };
    if (anchor.Max.x + gap + size.x <= area.Max.x) return ImVec2(anchor.Max.x + gap, clamp_y(anchor.Min.y));
    if (anchor.Min.x - gap - size.x >= area.Min.x) return ImVec2(anchor.Min.x - gap - size.x, clamp_y(anchor.Min.y));
    if (anchor.Max.y + gap + size.y <= area.Max.y) return ImVec2(clamp_x(anchor.Min.x), anchor.Max.y + gap);
    // No room beside it: over its lower part, below its texts where that
    // fits, and always below its title and first lines.
    const float keep = anchor.Min.y + ImGui::GetFrameHeight() + 3.2f * ImGui::GetTextLineHeightWithSpacing();
    const float y = std::max(keep, std::min(figures_bottom + gap, area.Max.y - size.y));
    return ImVec2(clamp_x(area.Max.x - size.x), std::max(area.Min.y, std::min(y, area.Max.y - size.y)));
}

void Renderer::set_scale(float s) {
    if (s != s_) relayout();
    s_ = s;
}

void Renderer::new_screen() {
    ++generation_;
    order_.clear();
    floats_.clear();
    actions_.clear();
    rects_.clear();
    root_ = nullptr;
    pending_enter_ = pending_escape_ = 0;
    modal_up_ = false;
    column_h_ = 0;
    settle_frames_ = 2;
}

Renderer::Place Renderer::place_of(const ui::Widget& w) const {
    switch (ui::place_of(w)) {
        case ui::Place::Window: return Place::Window;
        case ui::Place::Modal: return Place::Modal;
        case ui::Place::Inline: break;
    }
    return Place::Inline;
}

void Renderer::note_rect(const ui::Widget* w) {
    // A panel's first frame only measures it; nothing is where it will be.
    const ImGuiWindow* cw = GImGui->CurrentWindow;
    if (cw && (cw->HiddenFramesCannotSkipItems > 0 || cw->RootWindow->HiddenFramesCannotSkipItems > 0)) return;
    rects_.push_back({w->id(), w->kind() == ui::Kind::Label, ImGui::GetItemRectMin(), ImGui::GetItemRectMax()});
    if (GImGui->LastItemData.ID != 0 && w->kind() != ui::Kind::Label) {
        const Item item{w->id(), GImGui->CurrentWindow};
        if (items_.emplace(GImGui->LastItemData.ID, item).second) drawn_order_.push_back({GImGui->LastItemData.ID, item});
    }
}

void Renderer::draw(ui::Widget& root) {
    root_ = &root;
    floats_.clear();
    items_.clear();
    drawn_order_.clear();
    rects_.clear();
    appeared_ = false;
    dim_clicked_ = false;

    // Of the modal panels only the topmost is drawn; the others wait their turn.
    stack_ = ui::panel_stack(root);
    top_modal_ = nullptr;
    for (ui::Widget* w : stack_)
        if (ui::place_of(*w) == ui::Place::Modal) top_modal_ = w;
    draw_areas(root);
    for (size_t i = 0; i < floats_.size(); ++i) draw_float(i);  // may find panels inside panels

    // Forget the panels that went away; the next showing starts on top.
    for (auto it = order_.begin(); it != order_.end();) {
        bool shown = std::any_of(floats_.begin(), floats_.end(), [&](const Float& f) { return f.w->id() == it->first; });
        if (!shown) {
            panel_rects_.erase(it->first);
            figures_bottom_.erase(it->first);
        }
        it = shown ? std::next(it) : order_.erase(it);
    }
    modal_up_ = top_modal_ != nullptr;
    // A modal panel, or a dialog of a screen without areas, dims what lies behind it.
    dim_target_ = ui::dim_below(root);
    if (dim_target_ != nullptr) draw_dim();
    order_windows();

    // One key press a frame: the next one sees what this one did.
    if (pending_escape_ > 0) {
        --pending_escape_;
        if (ui::Widget* top = top_panel()) close_panel(top, true);
    } else if (pending_enter_ > 0) {
        --pending_enter_;
        // What the key was taken for; a control gone since takes nothing.
        ui::Widget* on = enter_on_ != 0 ? ui::find_by_id(root, enter_on_) : nullptr;
        ui::Widget* target = enter_on_ != 0 ? (on != nullptr ? ui::enter_target(root, on) : nullptr)
                                            : ui::enter_target(root, nullptr);
        if (target != nullptr && target->kind() == ui::Kind::Button) press(static_cast<ui::Button*>(target));
        else if (target != nullptr && target->kind() == ui::Kind::Toggle)
            act(*target, [this](ui::Widget& w) {
                auto& t = static_cast<ui::Toggle&>(w);
                t.set_on(!t.on());
            });
    }
    if (relayout_frames_ > 0) --relayout_frames_;
    if (appeared_) settle_frames_ = 2;
    else if (settle_frames_ > 0) --settle_frames_;
}

void Renderer::draw_areas(ui::Widget& root) {
    const ImGuiViewport* vp = ImGui::GetMainViewport();
    const ImVec2 origin = vp->Pos, size = vp->Size;
    ui::Widget* bar = child_with_role(root, ui::Role::Topbar);
    ui::Widget* menu = child_with_role(root, ui::Role::Menu);
    const ImGuiStyle& st = ImGui::GetStyle();

    float top = 0;
    has_bar_ = bar != nullptr;
    if (bar != nullptr) {
        ImGui::SetNextWindowPos(origin);
        ImGui::SetNextWindowSize(ImVec2(size.x, 0));
        ImGui::PushStyleColor(ImGuiCol_WindowBg, ImGui::GetStyleColorVec4(ImGuiCol_MenuBarBg));
        ImGui::Begin("##topbar", nullptr, kAreaFlags | ImGuiWindowFlags_NoScrollbar);
        wrap_w_ = size.x - 2 * st.WindowPadding.x;
        draw_topbar_flow(*bar, wrap_w_);
        top = ImGui::GetWindowHeight();
        ImGui::End();
        ImGui::PopStyleColor();
    }

    content_min_ = ImVec2(origin.x, origin.y + top);
    content_max_ = ImVec2(origin.x + size.x, origin.y + size.y);
    if (bar != nullptr && menu != nullptr) {
        // The game: the menu is a column on the left, the panels open beside it.
        menu_w_ = 230 * s_;
        ImGui::SetNextWindowPos(content_min_);
        ImGui::SetNextWindowSize(ImVec2(menu_w_, content_max_.y - content_min_.y));
        ImGui::Begin("##menu", nullptr, kAreaFlags);
        // Big buttons, but all of them in view when the window is short.
        int n = 0;
        for (auto& c : menu->children())
            if (c->shown() && c->kind() == ui::Kind::Button && !c->same_line()) ++n;
        float avail = ImGui::GetContentRegionAvail().y;
        float frame = ImGui::GetFrameHeight();
        menu_btn_h_ = n > 0 ? std::clamp((avail - st.ItemSpacing.y * static_cast<float>(n - 1)) / static_cast<float>(n),
                                         frame, frame * 1.55f)
                            : frame * 1.55f;
        float old_wrap = wrap_w_;
        wrap_w_ = menu_w_ - 2 * st.WindowPadding.x;
        menu_w_ = wrap_w_;
        in_menu_ = true;
        draw_children(*menu);
        in_menu_ = false;
        wrap_w_ = old_wrap;
        ImGui::End();
        content_min_.x += 230 * s_;
    }

    ImGui::SetNextWindowPos(content_min_);
    ImGui::SetNextWindowSize(ImVec2(content_max_.x - content_min_.x, content_max_.y - content_min_.y));
    ImGui::PushStyleColor(ImGuiCol_WindowBg, ImGui::GetStyleColorVec4(ImGuiCol_ChildBg));
    ImGui::Begin("##content", nullptr, kAreaFlags);
    if (bar == nullptr) {
        // A title-like screen: one centred column holding everything inline.
        float col = std::min(400 * s_, ImGui::GetContentRegionAvail().x);
        float avail_h = content_max_.y - content_min_.y;
        ImGui::SetCursorPosX(std::max(st.WindowPadding.x, (ImGui::GetWindowWidth() - col) * 0.5f));
        ImGui::SetCursorPosY(std::max(st.WindowPadding.y, (avail_h - column_h_) * 0.4f));
        ImGui::BeginGroup();
        wrap_w_ = col;
        menu_w_ = col;
        menu_btn_h_ = ImGui::GetFrameHeight() * 1.55f;
        in_menu_ = true;  // every button of the column is a big one
        draw_children(root, bar);
        in_menu_ = false;
        ImGui::EndGroup();
        column_h_ = ImGui::GetItemRectSize().y;
    } else {
        wrap_w_ = 560 * s_;
        draw_children(root, bar, menu);
    }
    ImGui::End();
    ImGui::PopStyleColor();
}

void Renderer::draw_children(ui::Widget& parent, const ui::Widget* skip, const ui::Widget* skip2, bool force_row) {
    // A panel's close and help controls end it, side by side, after its content.
    auto trailing = [&](const ui::Widget& c) { return !force_row && ui::goes_last(c); };
    const bool foot_apart = foot_apart_;  // this panel's own; its nested containers keep theirs
    foot_apart_ = false;
    const auto& kids = parent.children();
    const bool outer_framed = line_framed_;  // a nested container keeps its own lines
    // Lines that each begin with a button and go on with a text (the
    // difficulties and their terms): the buttons share the widest one's
    // width, so the texts start in one column.
    float lead_w = 0;
    int leads = 0;
    for (size_t i = 0; i + 1 < kids.size(); ++i) {
        const ui::Widget* b = kids[i].get();
        const ui::Widget* t = kids[i + 1].get();
        if (b->kind() != ui::Kind::Button || b->same_line() || !b->shown() || in_menu_) continue;
        if (t->kind() != ui::Kind::Label || !t->same_line() || !t->shown()) continue;
        const ImGuiStyle& st = ImGui::GetStyle();
        lead_w = std::max(lead_w, ImGui::CalcTextSize(ui::text_of(b).c_str()).x + 2 * st.FramePadding.x);
        ++leads;
    }
    if (leads < 2) lead_w = 0;
    Flow fl;
    for (size_t i = 0; i < kids.size(); ++i) {
        ui::Widget* c = kids[i].get();
        if (c == skip || c == skip2) continue;
        if (!c->shown()) {
            if (!c->same_line()) fl.break_pending = true;
            continue;
        }
        Place pl = place_of(*c);
        if (pl != Place::Inline) {
            floats_.push_back({c, pl == Place::Modal});
            continue;
        }
        if (c->kind() == ui::Kind::Label && static_cast<ui::Label*>(c)->text().empty()) {
            if (!c->same_line()) fl.break_pending = true;
            continue;
        }
        if (trailing(*c)) continue;
        if (ui::heads_list(*c)) continue;  // drawn as the head of its list
        bool beside = (c->same_line() || force_row) && fl.drawn_any && !fl.break_pending;
        // A control that does not fit beside the last one starts a new line.
        if (beside && c->kind() == ui::Kind::Button && !in_menu_) {
            const ImGuiStyle& st = ImGui::GetStyle();
            float w = ImGui::CalcTextSize(ui::text_of(c).c_str()).x + 2 * st.FramePadding.x;
            float right = ImGui::GetItemRectMax().x - ImGui::GetWindowPos().x + st.ItemSpacing.x + w;
            if (right > ImGui::GetCursorStartPos().x + wrap_w_) beside = false;
        }
        if (beside) {
            ImGui::SameLine();
        } else {
            // Texts on a line with buttons sit on the buttons' text line.
            line_framed_ = false;
            for (size_t j = i; j < kids.size(); ++j) {
                const ui::Widget* n = kids[j].get();
                if (j > i && !n->same_line() && !force_row) break;
                if (!n->shown() || trailing(*n)) continue;
                ui::Kind k = n->kind();
                if (k == ui::Kind::Button || k == ui::Kind::Slider || k == ui::Kind::Toggle || k == ui::Kind::Dropdown)
                    line_framed_ = true;
            }
        }
        fl.break_pending = false;
        ui::Widget* header = ui::list_header(*c);
        const float kept_lead = lead_button_w_;
        lead_button_w_ = c->kind() == ui::Kind::Button && lead_w > 0 && i + 1 < kids.size() &&
                                 kids[i + 1]->kind() == ui::Kind::Label && kids[i + 1]->same_line()
                             ? lead_w
                             : 0;
        if (header != nullptr && header->shown()) draw_list(*c, header);
        else draw_widget(*c);
        lead_button_w_ = kept_lead;
        fl.drawn_any = true;
    }
    bool first = true;
    line_framed_ = false;
    for (auto& up : kids) {
        ui::Widget* c = up.get();
        if (foot_apart) break;
        if (!c->shown() || !trailing(*c) || c == skip || c == skip2) continue;
        if (!first) ImGui::SameLine();
        draw_widget(*c);
        first = false;
    }
    line_framed_ = outer_framed;
}

void Renderer::draw_topbar_flow(ui::Widget& bar, float width) {
    // Each line of the bar's layout (a widget and those placed beside it)
    // becomes a block; the blocks flow left to right and wrap.
    std::vector<std::vector<ui::Widget*>> blocks;
    for (auto& up : bar.children()) {
        ui::Widget* c = up.get();
        bool empty_label = c->kind() == ui::Kind::Label && static_cast<ui::Label*>(c)->text().empty();
        if (!c->shown() || place_of(*c) != Place::Inline) continue;
        if (empty_label) continue;
        if (blocks.empty() || !c->same_line()) blocks.emplace_back();
        blocks.back().push_back(c);
    }
    const ImGuiStyle& st = ImGui::GetStyle();
    const float gap = 28 * s_;
    float start_x = ImGui::GetCursorPosX();
    float end_x = start_x;
    bool first = true;
    for (auto& blk : blocks) {
        // A block with a width of its own keeps that slot whatever its text
        // says, so the bar keeps its arrangement from month to month.
        const float slot = blk[0]->width() * s_;
        float est = 0;
        for (ui::Widget* w : blk) {
            if (w->kind() == ui::Kind::Label) {
                auto* l = static_cast<ui::Label*>(w);
                bool heading = ui::is_heading(*l) && heading_ != nullptr;
                if (heading) ImGui::PushFont(heading_);
                est += ImGui::CalcTextSize(l->text().c_str()).x;
                if (heading) ImGui::PopFont();
            } else {
                est += ImGui::CalcTextSize(ui::text_of(w).c_str()).x + 2 * st.FramePadding.x;
            }
            est += st.ItemSpacing.x;
        }
        const float need = slot > 0 ? slot : est;
        if (!first && end_x + gap + need <= start_x + width) {
            ImGui::SameLine(0, gap);
            ImGui::SetCursorPosX(end_x + gap);  // the slot's start, not the last text's end
        }
        const float block_x = ImGui::GetCursorPosX();
        line_framed_ = std::any_of(blk.begin(), blk.end(), [](const ui::Widget* w) {
            return w->kind() == ui::Kind::Button || w->kind() == ui::Kind::Slider || w->kind() == ui::Kind::Toggle ||
                   w->kind() == ui::Kind::Dropdown;
        });
        ImGui::BeginGroup();
        for (size_t i = 0; i < blk.size(); ++i) {
            if (i > 0) ImGui::SameLine();
            draw_widget(*blk[i]);
        }
        ImGui::EndGroup();
        end_x = std::max(ImGui::GetItemRectMax().x - ImGui::GetWindowPos().x, block_x + slot - gap);
        first = false;
    }
    line_framed_ = false;
    if (blocks.empty()) ImGui::Dummy(ImVec2(1, ImGui::GetFrameHeight()));
}

void Renderer::draw_list(ui::Widget& list, ui::Widget* header) {
    // Rows of a list are table rows; a row's parts are its columns.
    auto is_row = [](const ui::Widget& w) { return w.kind() == ui::Kind::Node || w.kind() == ui::Kind::Panel; };
    int cols = 0;
    if (header != nullptr)
        for (auto& gc : header->children())
            if (gc->shown() && place_of(*gc) == Place::Inline) ++cols;
    for (auto& c : list.children()) {
        if (!c->shown() || place_of(*c) != Place::Inline) continue;
        int n = 1;
        if (is_row(*c)) {
            n = 0;
            for (auto& gc : c->children())
                if (gc->shown() && place_of(*gc) == Place::Inline) ++n;
        }
        cols = std::max(cols, n);
    }
    // Floating panels kept in the list still float.
    for (auto& c : list.children())
        if (c->shown() && place_of(*c) != Place::Inline) floats_.push_back({c.get(), place_of(*c) == Place::Modal});
    if (cols == 0) return;
    const bool outer_framed = line_framed_;
    line_framed_ = false;  // a cell's text keeps to the top of its row
    push_id(list);
    const ImGuiTableFlags tf = ImGuiTableFlags_RowBg | ImGuiTableFlags_BordersInnerH | ImGuiTableFlags_BordersOuterH |
                               ImGuiTableFlags_SizingFixedFit | ImGuiTableFlags_PadOuterX;
    // Number columns are right-aligned, each at least as wide as its cells ask.
    const std::vector<bool> numbers = ui::number_columns(list);
    std::vector<float> widths(static_cast<size_t>(cols), 0.0f);
    auto note_width = [&](ui::Widget& row) {
        size_t col = 0;
        for (auto& gc : row.children()) {
            if (!gc->shown() || place_of(*gc) != Place::Inline) continue;
            if (col < widths.size()) widths[col] = std::max(widths[col], gc->width() * s_);
            ++col;
        }
    };
    if (header != nullptr) note_width(*header);
    for (auto& c : list.children())
        if (c->shown() && is_row(*c)) note_width(*c);
    auto cell = [&](ui::Widget& w, size_t col) {
        if (col < numbers.size() && numbers[col] && w.kind() == ui::Kind::Label) {
            float tw = ImGui::CalcTextSize(static_cast<ui::Label&>(w).text().c_str()).x;
            float room = ImGui::GetContentRegionAvail().x;
            if (tw < room) ImGui::SetCursorPosX(ImGui::GetCursorPosX() + room - tw);
            const bool old = line_framed_;
            ImGui::TextUnformatted(static_cast<ui::Label&>(w).text().c_str());
            note_rect(&w);
            line_framed_ = old;
            return;
        }
        draw_widget(w);
    };
    if (ImGui::BeginTable("##list", cols, tf)) {
        for (int i = 0; i < cols; ++i) {
            float w = widths[static_cast<size_t>(i)];
            ImGui::TableSetupColumn(nullptr, w > 0 ? ImGuiTableColumnFlags_WidthFixed : ImGuiTableColumnFlags_None, w);
        }
        if (header != nullptr) {
            // A plain row, so the captions count when the columns fit their content.
            ImGui::TableNextRow();
            ImGui::TableSetBgColor(ImGuiTableBgTarget_RowBg0, ImGui::GetColorU32(ImGuiCol_TableHeaderBg));
            int col = 0;
            for (auto& gc : header->children()) {
                if (!gc->shown() || place_of(*gc) != Place::Inline) continue;
                ImGui::TableSetColumnIndex(col);
                cell(*gc, static_cast<size_t>(col));
                ++col;
            }
        }
        for (auto& up : list.children()) {
            ui::Widget* c = up.get();
            if (!c->shown() || place_of(*c) != Place::Inline) continue;
            ImGui::TableNextRow();
            if (!is_row(*c)) {
                ImGui::TableSetColumnIndex(0);
                draw_widget(*c);
                continue;
            }
            // The texts of a row with a button sit on the button's text line.
            line_framed_ = std::any_of(c->children().begin(), c->children().end(), [](const auto& gc) {
                return gc->shown() && gc->kind() == ui::Kind::Button;
            });
            int col = 0;
            for (auto& gc : c->children()) {
                if (!gc->shown() || place_of(*gc) != Place::Inline) continue;
                ImGui::TableSetColumnIndex(col);
                if (line_framed_ && gc->kind() == ui::Kind::Label) ImGui::AlignTextToFramePadding();
                cell(*gc, static_cast<size_t>(col));
                ++col;
            }
            line_framed_ = false;
        }
        ImGui::EndTable();
    }
    ImGui::PopID();
    line_framed_ = outer_framed;
}

void Renderer::draw_float(size_t index) {
    const Float f = floats_[index];
    ui::Widget& p = *f.w;
    if (f.modal && &p != top_modal_) return;
    const ImGuiViewport* vp = ImGui::GetMainViewport();
    auto found = order_.find(p.id());
    const bool opening = found == order_.end();
    if (opening) {
        found = order_.emplace(p.id(), Order{++order_seq_, f.modal}).first;
        appeared_ = true;
    }
    int below = 0;  // windows already open: a new one is placed a step further
    for (auto& [w, o] : order_)
        if (!o.modal && !f.modal && o.seq < found->second.seq) ++below;

    std::string title = f.modal ? std::string() : ui::panel_title(p);
    const ui::Widget* skip = (f.modal || !p.title().empty()) ? nullptr : ui::title_label(p);
    char id[64];
    std::snprintf(id, sizeof id, "###p%llu_%llu", static_cast<unsigned long long>(generation_),
                  static_cast<unsigned long long>(p.id()));
    std::string name = title + id;
    // The window as it was last frame, for its size.
    ImGuiWindow* before = ImGui::FindWindowByName(name.c_str());

    ImGuiWindowFlags flags = ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoSavedSettings |
                             ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoBringToFrontOnFocus;
    ImVec2 area_min = f.modal ? vp->Pos : content_min_;
    ImVec2 area_max = f.modal ? ImVec2(vp->Pos.x + vp->Size.x, vp->Pos.y + vp->Size.y) : content_max_;
    ImVec2 area(area_max.x - area_min.x, area_max.y - area_min.y);
    if (f.modal) {
        flags |= ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoMove;
        ImGui::SetNextWindowPos(ImVec2(area_min.x + area.x * 0.5f, area_min.y + area.y * 0.5f), ImGuiCond_Always,
                                ImVec2(0.5f, 0.5f));
    } else {
        // Beside the game's menu a panel opens at the top, where its content
        // starts; on a screen without a top bar it opens in the middle.
        float step = 28 * s_ * static_cast<float>(below % 8);
        ImVec2 at = has_bar_ ? ImVec2(area_min.x + area.x * 0.5f + step, area_min.y + 10 * s_ + step)
                             : ImVec2(area_min.x + area.x * 0.5f + step, area_min.y + area.y * 0.5f + step);
        ImVec2 pivot(0.5f, has_bar_ ? 0.0f : 0.5f);
        ImGuiCond cond = relayout_frames_ > 0 ? ImGuiCond_Always : ImGuiCond_Appearing;
        // A window opened from another opens beside it, where it hides
        // neither that window's title nor its first lines; it takes its place
        // over its first frames, once its size is known.
        ui::Widget* anchor = ui::opens_beside(*root_, p);
        auto ar = anchor ? panel_rects_.find(anchor->id()) : panel_rects_.end();
        if (ar != panel_rects_.end() && before != nullptr && (found->second.placed < 4 || relayout_frames_ > 0)) {
            ++found->second.placed;
            auto fb = figures_bottom_.find(anchor->id());
            at = beside_place(ar->second, fb != figures_bottom_.end() ? fb->second : ar->second.Min.y, before->SizeFull,
                              ImRect(area_min, area_max));
            pivot = ImVec2(0, 0);
            cond = ImGuiCond_Always;
        }
        ImGui::SetNextWindowPos(at, cond, pivot);
    }
    const float max_h = std::max(1.0f, area.y - 12 * s_);
    ImGui::SetNextWindowSizeConstraints(ImVec2(std::min(260 * s_, area.x), 0), ImVec2(std::max(1.0f, area.x - 12 * s_), max_h));
    // The panel's own closing controls (Close, ?) are its foot: they stay in
    // view below a body that scrolls.
    std::vector<ui::Widget*> foot;
    if (p.role() != ui::Role::List)
        for (auto& c : p.children())
            if (c->shown() && place_of(*c) == Place::Inline && ui::goes_last(*c)) foot.push_back(c.get());
    // A window that fitted its whole content needs no scrollbar (a fraction
    // of a pixel from the scaled text must not bring one up); one with a foot
    // scrolls its body instead.
    if (!foot.empty() || (before != nullptr && before->SizeFull.y < max_h - 1)) flags |= ImGuiWindowFlags_NoScrollbar;
    // The body takes what the window's height leaves above the foot; it is
    // as large as its content asked last frame, and the window is told its
    // content's size now (it would measure it a frame later still).
    const ImGuiStyle& st = ImGui::GetStyle();
    auto known = foot.empty() ? body_size_.end() : body_size_.find(p.id());
    ImVec2 body_box;
    bool body_scrolls = false;
    if (!foot.empty()) {
        const Body b = known != body_size_.end() ? known->second : Body{ImVec2(wrap_w_, max_h), 0, 0, 0, ImGui::GetFrameHeight()};
        const float title_h = f.modal ? 0.0f : ImGui::GetFontSize() + 2 * st.FramePadding.y;
        const float room =
            std::max(ImGui::GetFrameHeight(), max_h - title_h - 2 * st.WindowPadding.y - b.above - st.ItemSpacing.y - b.foot_h);
        body_scrolls = b.asked.y > room + 0.5f;
        body_box = ImVec2(std::max(1.0f, b.asked.x + (body_scrolls ? st.ScrollbarSize : 0.0f)),
                          body_scrolls ? room : std::max(1.0f, b.asked.y));
        if (known != body_size_.end())
            ImGui::SetNextWindowContentSize(ImVec2(std::max({b.head_w, body_box.x, b.foot_w}),
                                                   b.above + body_box.y + st.ItemSpacing.y + b.foot_h));
    }
    bool open = true;
    ImGui::Begin(name.c_str(), f.modal ? nullptr : &open, flags);
    // A panel opens at its top, whatever it showed when it was last open.
    if (opening) ImGui::SetScrollY(0);
    floats_[index].win = ImGui::GetCurrentWindow();
    const size_t first_rect = rects_.size();
    float old_wrap = wrap_w_;
    // Texts wrap within the panel's width, and the panel within the room there is.
    const float pad = 2 * ImGui::GetStyle().WindowPadding.x + ImGui::GetStyle().ScrollbarSize;
    wrap_w_ = std::min((p.width() > 0 ? p.width() : (f.modal ? 500.0f : 560.0f)) * s_, std::max(120.0f, area.x - 12 * s_ - pad));
    if (f.modal && !p.title().empty()) {
        // A modal panel has no title bar: its title heads its content.
        if (heading_ != nullptr) ImGui::PushFont(heading_);
        ImGui::TextUnformatted(p.title().c_str());
        if (heading_ != nullptr) ImGui::PopFont();
        ImGui::Separator();
    }
    if (p.role() == ui::Role::List) {
        draw_list(p);
    } else if (foot.empty()) {
        draw_children(p, skip);
    } else {
        ImGuiWindow* pw = ImGui::GetCurrentWindow();
        Body now;
        now.above = ImGui::GetCursorPosY() - ImGui::GetCursorStartPos().y;
        now.head_w = std::max(0.0f, pw->DC.CursorMaxPos.x - pw->DC.CursorStartPos.x);
        ImGui::PushStyleColor(ImGuiCol_ChildBg, ImVec4(0, 0, 0, 0));
        ImGui::BeginChild("##body", body_box, false, body_scrolls ? 0 : ImGuiWindowFlags_NoScrollbar | ImGuiWindowFlags_NoScrollWithMouse);
        ImGui::PopStyleColor();
        if (opening) ImGui::SetScrollY(0);
        foot_apart_ = true;
        draw_children(p, skip);
        foot_apart_ = false;
        ImGuiWindow* bw = ImGui::GetCurrentWindow();
        now.asked = ImVec2(std::max(bw->DC.CursorMaxPos.x, bw->DC.IdealMaxPos.x) - bw->DC.CursorStartPos.x,
                           std::max(bw->DC.CursorMaxPos.y, bw->DC.IdealMaxPos.y) - bw->DC.CursorStartPos.y);
        floats_[index].body = bw;
        ImGui::EndChild();
        const float foot_top = ImGui::GetCursorScreenPos().y;
        line_framed_ = false;
        for (size_t i = 0; i < foot.size(); ++i) {
            if (i > 0) ImGui::SameLine();
            draw_widget(*foot[i]);
        }
        now.foot_h = ImGui::GetItemRectMax().y - foot_top;
        now.foot_w = ImGui::GetItemRectMax().x - ImGui::GetWindowPos().x - ImGui::GetCursorStartPos().x;
        body_size_[p.id()] = now;
    }
    wrap_w_ = old_wrap;
    if (ImGui::IsWindowHovered(ImGuiHoveredFlags_RootAndChildWindows) && ImGui::IsMouseClicked(0) && !f.modal)
        p.raise();  // clicked: to the top of the windows
    ImVec2 wp = ImGui::GetWindowPos(), ws = ImGui::GetWindowSize();
    if (GImGui->CurrentWindow->HiddenFramesCannotSkipItems == 0) {
        rects_.push_back({p.id(), false, wp, ImVec2(wp.x + ws.x, wp.y + ws.y)});
        panel_rects_[p.id()] = ImRect(wp, ImVec2(wp.x + ws.x, wp.y + ws.y));
        float bottom = wp.y;
        for (size_t i = first_rect; i < rects_.size(); ++i)
            if (rects_[i].label) bottom = std::max(bottom, rects_[i].max.y);
        figures_bottom_[p.id()] = bottom;
    }
    (void)before;
    ImGui::End();
    if (!open) act(p, [this](ui::Widget& panel) { close_panel(&panel, false); });
}

void Renderer::draw_dim() {
    const ImGuiViewport* vp = ImGui::GetMainViewport();
    ImGui::SetNextWindowPos(vp->Pos);
    ImGui::SetNextWindowSize(vp->Size);
    ImGui::PushStyleColor(ImGuiCol_WindowBg, ImVec4(0.08f, 0.07f, 0.05f, 0.38f));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowRounding, 0);
    ImGui::Begin("##dim", nullptr, kAreaFlags | ImGuiWindowFlags_NoNav);
    dim_ = ImGui::GetCurrentWindow();
    dim_clicked_ = ImGui::IsWindowHovered() && ImGui::IsMouseClicked(0);
    ImGui::End();
    ImGui::PopStyleVar(2);
    ImGui::PopStyleColor();
}

void Renderer::order_windows() {
    // Drawn in the policy's stacking order, bottom to top.
    std::vector<std::pair<size_t, ImGuiWindow*>> wins, mods;
    for (const Float& f : floats_) {
        auto it = std::find(stack_.begin(), stack_.end(), f.w);
        if (f.win == nullptr || it == stack_.end()) continue;
        (f.modal ? mods : wins).push_back({static_cast<size_t>(it - stack_.begin()), f.win});
    }
    std::sort(wins.begin(), wins.end());
    std::sort(mods.begin(), mods.end());
    ImGuiContext& g = *GImGui;
    // Keys belong to the topmost message while one is up.
    if (!mods.empty()) {
        ImGuiWindow* top = mods.back().second;
        ImGuiWindow* nav = g.NavWindow ? g.NavWindow->RootWindow : nullptr;
        bool in_modal = std::any_of(mods.begin(), mods.end(), [nav](auto& m) { return m.second == nav; });
        bool popup = nav && (nav->Flags & ImGuiWindowFlags_Popup);
        if (dim_clicked_ || (!in_modal && !popup)) ImGui::FocusWindow(top);
    }
    // The dimming lies just under the panel it is for.
    bool dimmed = false;
    auto dim_before = [&](size_t at) {
        if (dimmed || dim_ == nullptr || dim_target_ == nullptr) return;
        if (stack_[at] == dim_target_) {
            ImGui::BringWindowToDisplayFront(dim_);
            dimmed = true;
        }
    };
    for (auto& w : wins) {
        dim_before(w.first);
        ImGui::BringWindowToDisplayFront(w.second);
    }
    if (!mods.empty() && dim_ != nullptr && !dimmed) {
        ImGui::BringWindowToDisplayFront(dim_);
        dimmed = true;
    }
    for (auto& m : mods) ImGui::BringWindowToDisplayFront(m.second);
    // An open drop-down list stays above the panel it belongs to.
    for (auto& pd : g.OpenPopupStack)
        if (pd.Window) ImGui::BringWindowToDisplayFront(pd.Window);
}

}  // namespace desk
