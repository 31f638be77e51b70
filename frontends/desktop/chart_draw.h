#pragma once
// The price chart: a line over the months with a price axis and month ticks.
#include "platform/ui.h"

namespace desk {

// Draws at the cursor and takes the chart's size (layout units × scale).
void draw_price_chart(const ui::Chart& c, float scale);

}  // namespace desk
