#pragma once
// One game screen reused for game after game. Building a game screen costs a
// few million instructions (its layout, its catalogue, tearing it down), far
// more than a short game's months, so the balance lab and the fuzz targets
// build one and put it back as built before each game: the objects from copies
// taken at construction, the widgets from a record of their properties, the
// random source, the preferences and the class-level start values from fixed
// ones. The screen is built with neither a new game nor a continue, so what
// it holds depends on no seed; each game then starts or continues on it.
//
// A reused screen plays as a new one only while every panel keeps five rules
// (CONTRIBUTING.md, "Add a panel"); one broken serves the last game's state:
// 1. A layout::seen_refresh writes only the texts of the labels it was given:
//    it is put off while its panels are hidden, and the reset drops what it
//    owes, so anything else it wrote would be written late or never (the
//    reuse rules' test runs each one alone and names what else it writes).
// 2. Every field that play changes on the game or title screen is copied in
//    Built (the title's in Title::Objects) or cleared by GameplayScreen::
//    on_reuse; class-level values are set back in reset_services (or `more`).
// 3. Every change to a widget goes through a setter that moves its edit stamp:
//    only widgets whose stamp moved are put back. Every property is private
//    behind one; a new property also gets its field in Widget_rec, recorded
//    and set back (tests/test_reuse_rules.cpp changes every one).
// 4. Whatever a screen's construction reads belongs in Title::Read (for the
//    game screen: the language, the tablet layout and the platform, checked in
//    for_the_title), or a kept screen built for other settings is handed out.
// 5. Handlers (on_shown, on_hidden, on_change) are moved aside while a widget
//    is restored (restore_widget), so putting it back runs no game code; a new
//    handler list or reporting setter is moved aside the same way.
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_set>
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

    // From now on a game screen the title asks for (a new game, a continue)
    // is the kept one, put back as built, whenever what a construction reads
    // is as it was when the kept one was built (the language, the tablet
    // layout, the platform). In another language one more screen is built and
    // kept the same way, for the next game in that language. For callers whose
    // games go to the title and back (the fuzz session).
    void serve_the_title();

    GameplayScreen& screen() { return *game_; }
    // The layout's panels, in tree order.
    const std::vector<ui::Widget*>& panels() const { return rec_.panels; }

private:
    struct Built;
    struct Widget_rec;
    void build();
    void record_screen(ne::Screen* screen);
    void record_widgets(ui::Widget& w);
    void mark_bound();
    void restore_widget(Widget_rec& r);
    void restore_widgets();
    void reset_services();
    // The kept screen's last game undone, up to its services (put_back).
    void reset_screen(GameplayScreen& g);
    std::unique_ptr<ne::Screen> for_the_title();
    std::unique_ptr<ne::Screen> serve(std::unique_ptr<ne::Screen> screen);
    bool drop_rows(ui::Widget& w, size_t& at);
    struct Spare;
    void swap_spare();
    // The title screen, kept and put back the same way.
    struct Title;
    std::unique_ptr<ne::Screen> title_for_the_game();
    void swap_title();

    ne::App& app_;
    std::function<void()> more_;
    Platform_setter::Platforms platform_;
    GameplayScreen* game_ = nullptr;
    uint64_t game_built_ = 0;  // the app's count of screens built when game_ was
    std::unique_ptr<Built> built_;
    std::unique_ptr<ne::Screen> kept_;  // the screen, while the last game is elsewhere
    // What the reset looks at first of each widget, packed apart from the
    // records so that the walk over the unchanged ones stays small.
    struct Watch {
        ui::Widget* w = nullptr;
        uint64_t edited = 0;  // its edit stamp when it held what is recorded
        bool put_off = false;  // a label that a put-off refresh may owe its text
    };
    // A screen's widgets as recorded: what the reset puts back.
    struct Record {
        std::vector<Widget_rec> widgets;
        std::unordered_set<const ui::Widget*> recorded;  // the widgets of `widgets`, for drop_rows
        std::vector<Watch> watches;  // by the index of `widgets`
        std::vector<size_t> hidden;  // the widgets recorded hidden, by index
        std::vector<ui::Widget*> panels;
    };
    Record rec_;
    // The screen kept for a language other than the one put_back gives.
    std::unique_ptr<Spare> spare_;
    std::unique_ptr<Title> title_;
};
