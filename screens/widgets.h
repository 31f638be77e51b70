#pragma once
// Building blocks shared by the layouts.
#include <functional>
#include <string>
#include <vector>

#include "platform/ui.h"

namespace layout {

// A hidden window with a title label and a close button that hides it.
// The close button's caption label gets `close_label` as its name.
ui::Panel* window(ui::Widget& parent, const std::string& name, const std::string& close_label = {});

// A hidden message box: a text label and a close button that hides it.
struct Message {
    ui::Panel* panel;
    ui::Label* text;
    ui::Button* close;
};
Message message(ui::Widget& parent, const std::string& name, const std::string& text_label,
                const std::string& close_label = {}, const std::string& close_text = {});
// The caption of a message's close control when the layout gives none ("OK"
// in the chosen language); a screen sets it before it builds its panels.
void set_ok_caption(std::string text);

// A button whose caption is a label of the given name.
ui::Button* button(ui::Widget& parent, const std::string& name, const std::string& caption_label,
                   std::function<void()> on_click, const std::string& caption = {});

ui::Label* label(ui::Widget& parent, const std::string& name, const std::string& text = {});

// A help panel inside `window` holding the label `name` and a close control,
// shown and hidden by a "?" button placed in `where` (the window itself when null).
ui::Label* help(ui::Widget& window, const std::string& name, ui::Widget* where = nullptr);

// A button that shows `target` (and keeps it on top of its siblings' order).
ui::Button* opener(ui::Widget& parent, const std::string& name, const std::string& caption_label, ui::Widget* target);

// Lays the shown children of `row` out in lines of at most `line_chars`
// characters of caption (each control counts a few more for its frame): a
// child that would overflow its line starts the next one. A child wider than a
// line gets a line of its own.
void flow(ui::Widget& row, size_t line_chars);
// What a control adds to its caption in the flow: its padding and the gap to the next one.
constexpr size_t kFlowFrameChars = 3;
// Characters of a UTF-8 text, as the flow counts them.
size_t text_chars(const std::string& s);

// A frame's refresh of texts that only `labels` show, inside `panels`: it runs
// in each frame in which one of the panels can be seen; while none can, it is
// put off until one of the labels is read or written (or a panel is seen).
// The refresh writes nothing but those labels' texts.
std::function<void()> seen_refresh(std::vector<ui::Widget*> panels, const std::vector<ui::Label*>& labels,
                                   std::function<void()> refresh);

}  // namespace layout
