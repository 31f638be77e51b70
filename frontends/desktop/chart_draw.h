#pragma once
// The price chart: a line over the months with a price axis and month ticks.
#include "platform/ui.h"

namespace desk {

// Draws at the cursor and takes the chart's size (layout units × scale).
// At most `max_width` wide (screen units), so it fits a narrow panel.
void draw_price_chart(const ui::Chart& c, float scale, float max_width);

}  // namespace desk
