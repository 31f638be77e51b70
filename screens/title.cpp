// Placeholder title screen: the difficulty and continue controls only.
#include "screens/title.h"

#include "screens/widgets.h"

TitleScreen::TitleScreen(ne::App& app) : ne::Screen(app, "title") {
    start.app = &app;
    auto& reg = registry();
    NE_OP(reg, "Start_scene_contoler", start, Easy_Start);
    NE_OP(reg, "Start_scene_contoler", start, Normal);
    NE_OP(reg, "Start_scene_contoler", start, Hard);
    NE_OP(reg, "Start_scene_contoler", start, Continue);
    NE_OP(reg, "Start_scene_contoler", start, Quit);
    start.Awake();
}

std::unique_ptr<ne::Screen> make_title_screen(ne::App& app) { return std::make_unique<TitleScreen>(app); }
