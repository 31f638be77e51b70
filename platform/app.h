#pragma once
// The running program: the platform services and the one current screen.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/audio.h"
#include "platform/data_lock.h"
#include "play/game_origin.h"
#include "platform/links.h"
#include "play/move_log.h"
#include "platform/prefs.h"
#include "platform/random.h"
#include "platform/screen.h"

namespace ne {

struct Services {
    Random random;
    // The game on the game screen (or about to be): ordinary, daily or seeded.
    // The title sets it for a new game, the load from the record beside the save.
    GameOrigin origin;
    // The game's own mark, given when it starts (its picture's id): the record
    // of a daily or seeded game's origin names it, so the record of another
    // game is told apart.
    std::string game_id;
    // Its moves, for a link that replays it.
    MoveLog moves;
    // The day's bots on its market, once played (the web page plays them).
    DayPar day_par;
    // The shared link the game races, once opened to race it.
    LinkRace race;
    std::unique_ptr<Prefs> prefs = std::make_unique<MemoryPrefs>();
    std::string data_dir;  // persistent data directory, no trailing "/"
    DataLock data_lock;    // held on data_dir while the game runs
    std::unique_ptr<AudioBackend> audio = std::make_unique<AudioBackend>();
    std::unique_ptr<LinkOpener> links = std::make_unique<RecordingLinkOpener>();
    bool quit_requested = false;
    // A game link waiting for the player's answer before it replaces the saved game.
    std::string pending_link;
    // ... and whether the player chose to race it rather than replay it.
    bool pending_race = false;
    // Set when a month could not be saved, for the player's notice.
    std::string last_save_error;
    // The saved game could not be loaded as it was: the next save first keeps
    // it aside instead of replacing it.
    bool keep_damaged_save = false;
    // The same for the note of the game's day or seed (Game_origin.txt).
    bool keep_damaged_origin = false;
    // The saved game did not read as a saved game at all: the game goes on
    // from what could be read, but its picture and its end are not recorded
    // (they would stand for a game that was never played).
    bool save_not_a_game = false;
    // Past games and the picture of the current game are kept beside the
    // save; the balance lab plays its thousands of games without them.
    bool keep_records = true;
};

class App {
public:
    using Factory = std::function<std::unique_ptr<Screen>(App&)>;
    App();
    ~App();

    Services& services() { return services_; }
    void register_screen(const std::string& name, Factory f) { factories_[name] = std::move(f); }
    // Builds a screen at once (program start).
    bool start(const std::string& name);
    // Takes effect at the end of the current frame, after the operation returned.
    void request_switch(const std::string& name) { pending_ = name; }
    const std::string& pending_switch() const { return pending_; }
    void frame();
    // What one input of the player needs before its result is seen: this
    // frame and, when it switched screens, the new screen's first frame. A
    // screen that switches again at once gets a few more, never an endless loop.
    void settle();
    Screen* screen() { return screen_.get(); }
    // Offered the screen being left before it goes: a screen kept for reuse
    // is taken out of the pointer; whatever is left in it goes as before.
    std::function<void(std::unique_ptr<Screen>&)> keep_leaving;
    // A kept screen made the current one again, in place of the current one,
    // which is handed back (to keep as well, or to drop).
    std::unique_ptr<Screen> resume(std::unique_ptr<Screen> kept);
    // How many screens were built so far: tells a new screen from the old one
    // even when it was built at the old one's address.
    uint64_t screens_built() const { return screens_built_; }
    void Quit() { services_.quit_requested = true; }
    // Runs `f` once the current frame is over, outside every control's
    // callback: for what replaces the screen the control is on and plays on
    // the next one (a game link opened from a title control).
    void after_frame(std::function<void()> f) { later_ = std::move(f); }

private:
    Services services_;
    std::map<std::string, Factory> factories_;
    std::unique_ptr<Screen> screen_;
    uint64_t screens_built_ = 0;
    std::string pending_;
    std::function<void()> later_;
};

}  // namespace ne
