// Placeholder layouts until each group of panels is built; each function moves
// to its own file when its panels are written.
#include "screens/gameplay.h"
void build_news_panels(GameplayScreen&) {}
void build_bank_panels(GameplayScreen&) {}
void build_business_panels(GameplayScreen&) {}
void build_person_panels(GameplayScreen&) {}
void build_positions_panel(GameplayScreen&) {}
void build_rate_panel(GameplayScreen&) {}
void build_save_panels(GameplayScreen&) {}
std::string gameplay_state_json(GameplayScreen&) { return "{}"; }
