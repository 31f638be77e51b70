#pragma once
// Draws a screen's widget tree with Dear ImGui and hands every player action
// back through the widgets' own operations (Click, set_value, set_on, Hide).
// It reads only the widget model and its layout hints, never the game.
#include <imgui.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/ui.h"

#include <imgui_internal.h>

struct ImGuiWindow;

namespace desk {

// Dear ImGui's own id of a widget's control, from the widget's id: a control
// keeps no state of a removed widget that lay at the same address.
inline void push_id(const ui::Widget& w) {
    const uint64_t id = w.id();
    ImGui::PushID(reinterpret_cast<const char*>(&id), reinterpret_cast<const char*>(&id) + sizeof id);
}

class Renderer {
public:
    // The click of a pressed button: played after its operation unless that
    // operation played one itself (click_count tells).
    std::function<void()> play_click;
    std::function<uint64_t()> click_count;

    void set_fonts(ImFont* normal, ImFont* heading) {
        font_ = normal;
        heading_ = heading;
    }
    // Layout units to screen units.
    void set_scale(float s);
    float scale() const { return s_; }
    // A new screen: its panels start afresh.
    void new_screen();
    // The window changed size: place the panels again.
    // (Over three frames: the areas take a frame to fit a new text size.)
    void relayout() { relayout_frames_ = 3; }

    // Between ImGui::NewFrame and ImGui::Render.
    void draw(ui::Widget& root);
    // After ImGui::Render: the operations the player asked for this frame.
    void run_actions();

    // Keyboard shortcuts, from the key callback. Each returns true when it
    // takes the key (else Dear ImGui gets it); the action runs with the frame.
    bool key_enter();
    bool key_escape();
    // Tab and Shift+Tab: the keyboard's focus to the next (previous) control
    // in the screen's order, within the topmost panel when one is up.
    bool key_tab(bool back);
    // Puts the keyboard's focus on a control drawn in the last frame, as the
    // arrow keys would (false when it was not drawn); the focused one's name.
    bool focus(const ui::Widget& w);
    std::string focused_name() const;

    // Where a widget was drawn in the last frame (for scripted clicks).
    bool drawn_center(const ui::Widget& w, ImVec2& at) const;
    bool drawn_corner(const ui::Widget& w, ImVec2& at) const;
    // The drawn box's lower right corner.
    bool drawn_far_corner(const ui::Widget& w, ImVec2& at) const;
    // Characters of the shown texts that the fonts lack, as "U+XXXX in NAME".
    std::vector<std::string> missing_glyphs(ui::Widget& root) const;
    // Drawn controls of the shown panels that their panel cuts off (a panel
    // that scrolls may hold more than it shows, never wider) or that overlap
    // another control of the same panel, as "NAME clipped by PANEL" and
    // "NAME overlaps NAME", from the last frame drawn.
    std::vector<std::string> layout_problems(ui::Widget& root) const;
    // True while something drawn last frame wants another frame soon
    // (a window appearing needs two to size itself).
    bool settling() const { return settle_frames_ > 0 || pending_enter_ > 0 || pending_escape_ > 0; }

private:
    enum class Place { Inline, Window, Modal };
    struct Float {
        ui::Widget* w;
        bool modal;
        ImGuiWindow* win = nullptr;
        ImGuiWindow* body = nullptr;  // the scrolling body, when the panel has a foot
    };
    // Widgets are known by id from one frame to the next, never by address:
    // a widget built since may lie where a removed one lay.
    struct Action {
        uint64_t target;  // the widget's id; the action is dropped when it is gone
        uint64_t generation;
        std::function<void(ui::Widget&)> fn;
    };
    struct Flow {
        bool drawn_any = false;
        bool break_pending = false;
    };

    Place place_of(const ui::Widget& w) const;
    void draw_areas(ui::Widget& root);
    void draw_children(ui::Widget& parent, const ui::Widget* skip = nullptr, const ui::Widget* skip2 = nullptr,
                       bool force_row = false);
    void draw_widget(ui::Widget& w);
    void draw_float(size_t index);
    void draw_dim();
    // Where a window of `size` opens beside `anchor` within `area`.
    ImVec2 beside_place(const ImRect& anchor, float figures_bottom, ImVec2 size, const ImRect& area) const;
    void order_windows();
    void draw_topbar_flow(ui::Widget& bar, float width);
    void draw_list(ui::Widget& list, ui::Widget* header = nullptr);
    // A caption and its figure, the figure right-aligned in one column with
    // those of the rows beside it.
    void draw_pair(ui::Widget& row);

    void draw_label(ui::Label& l);
    void draw_button(ui::Button& b);
    void draw_slider(ui::Slider& sl);
    void draw_toggle(ui::Toggle& t);
    void draw_dropdown(ui::Dropdown& d);
    void draw_fillbar(ui::FillBar& f);
    void draw_image(ui::Image& im);
    void draw_chart(ui::Chart& c);

    void act(const ui::Widget& target, std::function<void(ui::Widget&)> fn);
    void press(ui::Button* b);
    // Closes a panel as its own close control would; false when it has none
    // and must not be closed by a key (end panels).
    bool close_panel(ui::Widget* p, bool from_key);
    ui::Widget* top_panel() const;
    bool modal_open() const;
    ui::Button* next_month_button() const;
    // The widget under the keyboard's focus (its highlight shown), or null.
    ui::Widget* focused_widget() const;
    void note_rect(const ui::Widget* w);

    ImFont* font_ = nullptr;
    ImFont* heading_ = nullptr;
    float s_ = 1;
    float wrap_w_ = 560;  // current wrap width of texts, screen units
    bool in_menu_ = false;
    float menu_w_ = 0;
    float menu_btn_h_ = 0;
    ui::Widget* root_ = nullptr;
    uint64_t generation_ = 1;
    std::vector<Float> floats_;
    std::vector<ui::Widget*> stack_;  // the shown floating panels, bottom to top
    ui::Widget* top_modal_ = nullptr;
    struct Order {
        uint64_t seq;
        bool modal;
        int placed = 0;  // frames its place was set since it appeared
    };
    // By panel id.
    std::map<uint64_t, ImRect> panel_rects_;  // where each panel was last frame
    std::map<uint64_t, float> figures_bottom_; // where its texts ended, last frame
    // The size its body asked for and its foot's height, last frame (kept
    // while it is closed: it opens again at the size it had).
    struct Body {
        ImVec2 asked;       // the body's content
        float above = 0;    // the content above the body (a message's title)
        float head_w = 0;
        float foot_w = 0, foot_h = 0;
    };
    std::map<uint64_t, Body> body_size_;
    bool foot_apart_ = false;  // the next draw_children leaves the closing controls to the foot
    ui::Widget* dim_target_ = nullptr;         // the panel the dimming lies under
    std::map<uint64_t, Order> order_;          // when each shown panel first came up (its place)
    uint64_t order_seq_ = 0;
    std::vector<Action> actions_;
    struct Rect {
        uint64_t id;
        bool label;
        ImVec2 min, max;
    };
    std::vector<Rect> rects_;
    ImVec2 content_min_, content_max_;
    ImGuiWindow* dim_ = nullptr;
    int relayout_frames_ = 0;
    // The width the button that starts a line is drawn at, when the lines
    // around it each put a text beside such a button (a column of choices).
    float lead_button_w_ = 0;
    bool line_framed_ = false;  // the line being drawn holds a button or another framed control
    bool has_bar_ = false;
    bool modal_up_ = false;
    bool dim_clicked_ = false;
    int settle_frames_ = 0;
    bool appeared_ = false;
    float column_h_ = 0;
    int pending_enter_ = 0, pending_escape_ = 0;
    // Enter's target, by widget id (0: the month's shortcut), taken with the key.
    uint64_t enter_on_ = 0;
    // The widget each control drawn last frame belongs to, by Dear ImGui's
    // item id, and the window it was drawn in: what the keyboard's focus is on.
    struct Item {
        uint64_t widget;
        ImGuiWindow* win;
    };
    std::map<ImGuiID, Item> items_;
    // The same controls in the order they were drawn, which is the screen's.
    std::vector<std::pair<ImGuiID, Item>> drawn_order_;
};

}  // namespace desk
