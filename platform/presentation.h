#pragma once
// The presentation policy every renderer asks: which shown panels float, how
// they stack, which one takes input, what Enter and Escape press and what a
// panel is called. Renderers keep their own look; these answers are shared so
// that the desktop and the browser agree.
#include <string>
#include <vector>

#include "platform/ui.h"

namespace ui {

enum class Place { Inline, Window, Modal };

// A floating window, a modal panel, or drawn inside its parent.
Place place_of(const Widget& w);

// The shown floating panels, bottom to top; the last one is the active one.
// Windows lie below modal panels, the newest shown (or raised) on top. Of the
// modal panels the end of a game is on top, then the messages in the order they
// were shown (the first one above the later), then the monthly summary and the
// help panels. Only the topmost modal panel is meant to be seen; the others wait.
std::vector<Widget*> panel_stack(Widget& root);
Widget* active_panel(Widget& root);
bool modal_open(Widget& root);

// The month's shortcut: the visible enter-key control, unless a modal panel is up.
Button* primary_action(Widget& root);
// Whether a control that holds the focus takes Enter itself: a button or a
// toggle is pressed, a slider or a drop-down keeps its amount or choice. Every
// control does; the shortcut never plays a month from under one of them.
bool takes_enter(const Widget& w);
// What Enter acts on while `focused` holds the focus (null: nothing, or no
// control, does): the focused control when it takes the key, else the
// shortcut. Null when Enter does nothing (a control beneath a modal panel).
Widget* enter_target(Widget& root, const Widget* focused);
// Where the focus goes when nothing holds it (a panel closed that no control
// opened, a new screen, a control that went away): the month's shortcut, else
// the screen's first shown primary control (New game), else null.
Widget* home_control(Widget& root);
// The control that closes a panel, or null when it has none.
Button* close_control(Widget& panel);
// Whether Escape may close the panel: never the end of a game, and never a
// message that waits for one of its answers.
bool closes_by_key(Widget& panel);
// Enter and Escape for renderers without their own pressing: each presses the
// control (or hides a panel without one) and says whether it did anything.
// Enter with a focused control presses that control (a button or a toggle)
// or does nothing more (it is taken all the same).
bool press_enter(Widget& root, const Widget* focused = nullptr);
bool press_escape(Widget& root);

// A panel's title: its own, else the text of its heading label.
std::string panel_title(const Widget& panel);
// The heading label the title came from (a renderer does not draw it twice).
const Widget* title_label(const Widget& panel);

// The window a newly shown window opens beside, so that it hides neither that
// window's title nor its first lines: the window just below it in the stack
// (null for the lowest one and for modal panels).
Widget* opens_beside(Widget& root, const Widget& panel);
// The panel beneath which the rest of the screen is dimmed, or null: the
// topmost modal panel, else the topmost window placed straight on the screen
// (a dialog of a screen without areas, such as the title screen's).
Widget* dim_below(Widget& root);

// How a container's children are laid out, the same in every renderer.
// Whether a container puts all its shown children on one row (tabs, the
// rating's stars, a row, a caption and its value) rather than in lines (a
// widget starts a line, those placed beside it join it).
bool lays_out_as_row(const Widget& w);
// Whether a widget is the row that heads the columns of the list just after it
// (drawn as that list's head, not in its own place).
bool heads_list(const Widget& w);
// The row that heads a list's columns, or null.
Widget* list_header(const Widget& list);
// Whether a control goes after the rest of its container's content, side by
// side with the others that do: a panel's close and help controls (not in the
// menu, the top bar, a row or a list, nor straight on the screen).
bool goes_last(const Widget& w);
// Whether a text is a heading: drawn larger, and a panel's first one titles it.
bool is_heading(const Widget& w);
// Whether a fill bar shows as low, in the warning colour: under 30%.
bool is_low(const FillBar& bar);
// What a button or a toggle shows: its caption; without one, a button shows
// the icon of its first shown image, and any other control its name, so that
// it stays usable.
struct Caption {
    std::string text;
    Icon icon = Icon::None;
};
Caption caption_of(const Widget& control);

// The amount of a slider as the player reads it: whole amounts in the game's
// number form (30,000), a fraction from 0 to 1 (a volume) as a percentage (75%).
std::string value_text(const Slider& s);
// Whether a text is a number as the game writes them: digits with group
// separators or a decimal point, an optional leading minus and trailing "%".
bool is_number_text(const std::string& t);
// For each column of a list (a row's shown parts, in order), whether its
// cells are numbers; those columns are right-aligned.
std::vector<bool> number_columns(const Widget& list);

// The price line of a chart.
const std::vector<ChartPoint>* chart_series(const Chart& c);
// How the lines of a chart of several lines are told apart without colour:
// the dashes of the line of this index, in layout units (on, off, ...);
// empty for a solid line (the first one).
const std::vector<float>& line_dash(size_t index);

// All the answers above but the layout ones (which the widget snapshot
// writes with each widget) as one JSON text:
// {"stack":[id...],"active":id|null,"modal":bool,"primary":id|null,"home":id|null,
//  "panels":{"ID":{"place":"window"|"modal","title":"...","title_label":id|null,
//                  "close":id|null,"escape":bool,"beside":id|null}},
//  "dim":id|null,"numbers":{"LIST ID":[bool...]}}
std::string presentation_json(Widget& root);

}  // namespace ui
