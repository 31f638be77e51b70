#pragma once
// The game as the web page's module drives it: started from the page's
// options, its save and its past games exported and imported, links opened,
// the day's bots played a slice at a time. Each answer is the text or the JSON
// the page reads. The module forwards the page's calls here, and its input to
// the widget tree; it knows no game object.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/app.h"
#include "platform/prefs.h"

namespace lab {
class DayBots;
}

namespace ne {

class PageSession {
public:
    // `store` opens the page's preference store.
    explicit PageSession(std::function<std::unique_ptr<Prefs>()> store);
    ~PageSession();

    App& app() { return app_; }
    bool started() const { return started_; }
    // The store the page's texts come from: before the start a copy read for
    // them, then the game's own.
    Prefs& prefs();
    // One of the game's own texts in the stored language.
    std::string worded(std::string_view key);

    // Starts the game on the title screen. `options` (JSON): "seed", a number
    // or a seeded game's word, else `random_seed()`; "files", files put into
    // the data folder (the store addresses). `page_services` gives the game
    // the page's own sound and link opener. "" or why not, in the player's words.
    std::string start(const std::string& options, const std::function<uint64_t()>& random_seed,
                      const std::function<void(Services&)>& page_services);

    // {"name","text"}: the save file of the stored record; else {"error"}.
    std::string export_save();
    // A save file made the stored record, back on the title: "" or why not.
    std::string import_save(const std::string& text);
    // The games that ended as JSON (the data folder's file, which Import
    // reads back) or, for "csv", for a spreadsheet: {"name","text"} or {"error"}.
    std::string export_past_games(const std::string& format);
    // A list of past games brought in: those missing here are added, as many
    // as fit beside the player's own. {"added","left_out","message"} or {"error"}.
    std::string import_past_games(const std::string& text);
    // The stored record as it is ("" when there is none).
    std::string saved_record();
    // Opens a game link ("#day=...&d=..."): {"opened":true} when the game
    // started (and its moves were replayed, or it races them); {"choose":TEXT}
    // when it has moves and `how` is neither "replay" nor "race"; {"ask":TEXT}
    // when it would replace a saved game and `replace` is not given (the saved
    // game is then kept aside); else {"refused":TEXT}, which the screen on
    // show says too. TEXT is in the player's language.
    std::string open_link(const std::string& link, bool replace, const std::string& how);
    // Where the next game replaced by an import or a link is kept.
    std::string replaced_key();
    // The link of the game being played, with its moves ("" for an ordinary game).
    std::string game_link();
    // Up to `months` months of the day's bots on the current game's market,
    // then of the shared game it races. {"playing": bool} while there is more
    // to play; once all have played, the screens show where the player stands.
    std::string bots_step(double months);
    // The day's par as the lab prints it ("" until the bots have played).
    std::string day_par();

private:
    App app_;
    std::unique_ptr<lab::DayBots> bots_;
    std::function<std::unique_ptr<Prefs>()> store_;
    std::unique_ptr<Prefs> early_prefs_;
    bool started_ = false;
};

}  // namespace ne
