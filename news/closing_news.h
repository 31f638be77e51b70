#pragma once
// The news overview: one line per current news item, built when shown.
#include <string>
#include <vector>

#include "platform/ui.h"

class Logic;
class Text_manager;
class Start_scene_contoler;
namespace ne {
class Screen;
}

class Closing_news {
public:
    Logic* log = nullptr;
    ui::Widget* line_template = nullptr;
    Start_scene_contoler* start = nullptr;
    Text_manager* text = nullptr;
    ui::Widget* panel = nullptr;  // the container of the lines
    ne::Screen* screen = nullptr;

    void OnShow();
    void OnHide();

    // The text label of one line (the line itself or its first label).
    static ui::Label* label_of(ui::Widget* line);
    // The lines as the console lists them: text, plus " (red)" for bad news.
    std::vector<std::string> Rows() const;
};
