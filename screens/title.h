#pragma once
// The title screen.
#include <memory>

#include "menu/start_scene_contoler.h"
#include "platform/app.h"
#include "platform/screen.h"

class TitleScreen : public ne::Screen {
public:
    explicit TitleScreen(ne::App& app);
    Start_scene_contoler start;
};

std::unique_ptr<ne::Screen> make_title_screen(ne::App& app);
