/*
 * Starts games from an origin, and turns game links into running games and back. open_game_link
 * parses the link, settles how its moves are played and what happens to a saved game, then starts
 * the game and either replays the moves or sets up a race. A question starts nothing: it returns a
 * text key, and on the title screen the link waits in the services' pending_link for a later call
 * with the answer. An empty return means the game was started, even when its replay stopped early.
 */
#include "menu/game_link_open.h"

#include "lang/project_texts.h"
#include "menu/start_scene_contoler.h"
#include "platform/app.h"
#include "play/game_link.h"
#include "play/replay.h"
#include "platform/log.h"
#include "save/platform_setter.h"
#include "save/race_store.h"
#include "save/replaced_game.h"
#include "save/save_game.h"

// Start_scene_contoler::Awake reads these values on the game screen, so they must be set before
// that screen is built. mon = 0 makes it start a new game rather than load one, and the origin
// decides whether the game's moves are recorded.
void prepare_game_of(ne::App& app, const ne::GameOrigin& origin) {
    app.services().origin = origin;
    Start_scene_contoler::mon = 0;
    Start_scene_contoler::_start_money = ne::difficulty_start_money(origin.difficulty);
    Start_scene_contoler::_age_limit = ne::difficulty_age_limit(origin.difficulty);
}

void start_game_of(ne::App& app, const ne::GameOrigin& origin) {
    auto& sv = app.services();
    prepare_game_of(app, origin);
    // In the web build the save record is gone from here on, so a caller that wants to keep the
    // saved game must do it before this call, as open_game_link does.
    if (Platform_setter::platform == Platform_setter::Platforms::web) sv.prefs->DeleteKey(Save_game::save_key);
    app.request_switch("gameplay");
}

namespace {

// The message where the player looks: the title's notice of a link, or the
// game screen's.
void show_link_message(ne::App& app, const std::string& text) {
    if (app.screen() == nullptr) return;
    ui::Widget& root = app.screen()->root();
    // The first panel that has both its widget and its label takes the message. A screen with
    // neither leaves it unshown.
    for (const char* panel : {"link_problem", "link_notice"}) {
        ui::Widget* p = root.find(panel);
        auto* msg = root.find_as<ui::Label>(std::string(panel) + "_txt");
        if (p == nullptr || msg == nullptr) continue;
        msg->set_text(text);
        p->Show();
        return;
    }
}

std::string refused(ne::App& app, const ne::Wording& why, std::string* said) {
    // One reason goes out in three forms: the player's language for the screen and said, English
    // for the log, and the bare key for the caller.
    const std::string text = ne::project_text(app.services().prefs.get(), why);
    ne::warn("the game link could not be opened: " + ne::english(why));
    show_link_message(app, text);
    if (said != nullptr) *said = text;
    return why.key;
}

// A title's panel with its question, the link waiting for its answer.
bool ask_on_title(ne::App& app, const char* panel_name, const std::string& text, const std::string& link) {
    if (app.screen() == nullptr) return false;
    ui::Widget& root = app.screen()->root();
    ui::Widget* panel = root.find(panel_name);
    auto* msg = root.find_as<ui::Label>(std::string(panel_name) + "_txt");
    if (panel == nullptr || msg == nullptr) return false;
    msg->set_text(text);
    // Stored only once the panel and its label are known to exist, so no link waits behind a
    // question that was never shown.
    app.services().pending_link = link;
    panel->Show();
    return true;
}

// Over a saved game the title asks first (its control opens the pending link).
std::string ask_first(ne::App& app, const std::string& link, bool on_title, bool race, std::string* said) {
    const std::string text = ne::project_text(app.services().prefs.get(),
                                              ne::Wording::of(kLinkAsksFirst, {{"place", replaced_place(app.services())}}));
    // Filled before the panel is tried, so a caller with its own question gets the words although
    // the title shows nothing.
    if (said != nullptr) *said = text;
    // Keeping the race beside the pending link carries the player's earlier choice through this
    // second question.
    if (on_title && ask_on_title(app, "link_replace", text, link)) app.services().pending_race = race;
    return kLinkAsksFirst;
}

// A link with moves: replay them, or race the game from its first month.
std::string ask_how(ne::App& app, const std::string& link, bool on_title, std::string* said) {
    const std::string text = ne::project_text(app.services().prefs.get(), kLinkChoiceFirst);
    if (said != nullptr) *said = text;
    if (on_title) ask_on_title(app, "link_choice", text, link);
    return kLinkChoiceFirst;
}

// The game raced: the sharer's line is played away from the screen
// (lab::DayBots) and kept with the game.
void start_race(ne::App& app, const ne::GameLink& link) {
    auto& sv = app.services();
    sv.race = {};
    // The id is assigned by Awake when the new game starts, so this must run after start_game_of
    // and settle. Without moves or an id the race stays empty and nothing is kept.
    if (link.commands.empty() || sv.game_id.empty()) return;
    sv.race.game_id = sv.game_id;
    sv.race.link = ne::link_text(link.origin, link.commands);
    keep_race(sv, sv.race);
    if (app.screen() != nullptr)
        if (ui::Widget* note = app.screen()->root().find("link_raced")) {
            note->Show();
            app.settle();
        }
}

}  // namespace

std::string open_game_link(ne::App& app, const std::string& link, OverASave over, std::string* said,
                           ne::ReplayOutcome* outcome, LinkPlay play) {
    std::string why;
    auto parsed = ne::parse_link(link, why);
    if (!parsed) return refused(app, ne::Wording::of(why), said);
    auto& sv = app.services();
    // Only a readable link clears the pending one; a refused link leaves an earlier question as it
    // was. The questions below store the link again when they are shown.
    sv.pending_link.clear();
    sv.pending_race = false;
    // Without moves there is nothing to choose or race, so ask and race both become a replay of
    // zero moves.
    if (parsed->commands.empty()) play = LinkPlay::replay;
    // Asked before the saved game is looked at, so a link with moves can lead to two questions:
    // replay or race first, then whether to replace the save.
    if (play == LinkPlay::ask) return ask_how(app, link, over == OverASave::title_asks, said);
    if (saved_game_present(sv)) {
        if (over != OverASave::replace)
            return ask_first(app, link, over == OverASave::title_asks, play == LinkPlay::race, said);
        std::string place;
        ne::Wording kept_why;
        // The game is kept before start_game_of runs, so a failure returns here with nothing
        // started.
        if (!keep_replaced_game(sv, place, kept_why)) return refused(app, kept_why, said);
        ne::warn("the saved game was kept as " + place + " before the link's game replaced it");
    }
    start_game_of(app, parsed->origin);
    app.settle();
    if (play == LinkPlay::race) {
        start_race(app, *parsed);
        if (outcome) *outcome = {};
        return {};
    }
    // Drops a race left by an earlier game, so it does not carry over into this one.
    sv.race = {};
    ne::ReplayOutcome r = ne::replay_commands(app, parsed->commands);
    if (!r.complete()) {
        const ne::Wording where = ne::Wording::of(r.why_key.c_str(), {{"done", std::to_string(r.done)},
                                                                      {"all", std::to_string(r.total)},
                                                                      {"reason", r.refusal}});
        // stopped_at counts from zero: 4 with a total of 12 is logged as move 5 of 12.
        ne::warn("the link's replay stopped at move " + std::to_string(r.stopped_at + 1) + " of " +
                 std::to_string(r.total) + " (" + r.code + (r.refusal.empty() ? "" : ": " + r.refusal) + ")");
        show_link_message(app, ne::project_text(sv.prefs.get(), where));
    }
    // A friend's game replayed to its month: the player is told so, and plays on.
    if (!parsed->commands.empty() && app.screen() != nullptr)
        if (ui::Widget* note = app.screen()->root().find("link_replayed")) {
            note->Show();
            app.settle();
        }
    if (outcome) *outcome = std::move(r);
    return {};
}

std::string current_game_link(ne::App& app) {
    const auto& sv = app.services();
    if (!sv.origin.shared_market()) return {};
    // Incomplete moves would replay to a different game, so the link then carries the origin
    // alone.
    return ne::link_text(sv.origin, sv.moves.complete ? sv.moves.commands : std::vector<ne::Command>{});
}
