// Layout of the top bar, the main menu, the trade tables and the game's end panels.
#include "screens/gameplay.h"
#include "screens/widgets.h"

void build_core_panels(GameplayScreen& s) {
    (void)s;
}
