#pragma once
// A player's input by widget id, as renderers in another process or language
// (the browser) send it. Each refuses, with a reason, what the player could
// not have done: a widget that is gone, hidden, of another kind, or beneath
// the modal panel that is up.
#include <cstdint>
#include <string>

#include "platform/ui.h"

namespace ui {

// Empty when done, else why not.
std::string input_click(Widget& root, uint64_t id);
std::string input_slide(Widget& root, uint64_t id, float value);
std::string input_toggle(Widget& root, uint64_t id, bool on);
std::string input_choose(Widget& root, uint64_t id, int index);
// Closes a panel as its own close control would (or hides it when it has none).
std::string input_close(Widget& root, uint64_t panel_id);

}  // namespace ui
