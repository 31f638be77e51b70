#pragma once
// One game screen reused for game after game. Building a game screen costs a
// few million instructions (its layout, its catalogue, tearing it down), far
// more than a short game's months, so the balance lab and the fuzz targets
// build one and put it back as built before each game: the objects from copies
// taken at construction, the widgets from a record of their properties, the
// random source, the preferences and the class-level start values from fixed
// ones. The screen is built with neither a new game nor a continue, so what
// it holds depends on no seed; each game then starts or continues on it.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/app.h"
#include "save/platform_setter.h"

class GameplayScreen;
namespace ui {
class Widget;
}

class GameplayReset {
public:
    // `app` is set up and has its game screen registered. `more` is called
    // wherever the services are put back (the caller's own files, its start
    // values); it may be empty.
    explicit GameplayReset(ne::App& app, std::function<void()> more = {});
    ~GameplayReset();
    GameplayReset(const GameplayReset&) = delete;
    GameplayReset& operator=(const GameplayReset&) = delete;

    // The screen as built, with its first-frame steps to run again. When the
    // last game left it (for the title), it was kept and is the current screen
    // again; built anew only when it went some other way. The services as at
    // the program's start.
    GameplayScreen& put_back();

    // A new game as the title screen's new-game control starts one for these
    // terms, the random source seeded as a newly set-up program's, up to and
    // including the game screen's first frame. After put_back. A driver that
    // saves only at the end (save_at_start false) skips the save a new game
    // makes as it starts.
    void new_game(int32_t start_money, int32_t age_limit, uint64_t seed, bool save_at_start = true);

    GameplayScreen& screen() { return *game_; }
    // The layout's panels, in tree order.
    const std::vector<ui::Widget*>& panels() const { return panels_; }

private:
    struct Built;
    struct Widget_rec;
    void build();
    void record_widgets(ui::Widget& w);
    void restore_widget(Widget_rec& r);
    void restore_widgets();
    void reset_services();

    ne::App& app_;
    std::function<void()> more_;
    Platform_setter::Platforms platform_;
    GameplayScreen* game_ = nullptr;
    uint64_t game_built_ = 0;  // the app's count of screens built when game_ was
    std::unique_ptr<Built> built_;
    std::unique_ptr<ne::Screen> kept_;  // the screen, while the last game is elsewhere
    std::vector<Widget_rec> widgets_;
    // What the reset looks at first of each widget, packed apart from the
    // records so that the walk over the unchanged ones stays small.
    struct Watch {
        ui::Widget* w = nullptr;
        uint64_t edited = 0;  // its edit stamp when it held what is recorded
        ui::Kind kind = ui::Kind::Node;
        bool put_off = false;  // a label that a put-off refresh may owe its text
    };
    std::vector<Watch> watches_;  // by the index of widgets_
    std::vector<size_t> hidden_;  // the widgets recorded hidden, by index
    std::vector<ui::Widget*> panels_;
};
