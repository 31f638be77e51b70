#include "menu/game_link_open.h"

#include "lang/project_texts.h"
#include "menu/start_scene_contoler.h"
#include "platform/app.h"
#include "play/game_link.h"
#include "platform/log.h"
#include "save/platform_setter.h"
#include "save/save_game.h"

void prepare_game_of(ne::App& app, const ne::GameOrigin& origin) {
    app.services().origin = origin;
    Start_scene_contoler::mon = 0;
    Start_scene_contoler::_start_money = ne::difficulty_start_money(origin.difficulty);
    Start_scene_contoler::_age_limit = ne::difficulty_age_limit(origin.difficulty);
}

void start_game_of(ne::App& app, const ne::GameOrigin& origin) {
    auto& sv = app.services();
    prepare_game_of(app, origin);
    if (Platform_setter::platform == Platform_setter::Platforms::web) sv.prefs->DeleteKey(Save_game::save_key);
    app.request_switch("gameplay");
}

std::string open_game_link(ne::App& app, const std::string& link) {
    std::string why;
    auto parsed = ne::parse_link(link, why);
    if (!parsed) {
        ne::warn("the game link could not be opened: " + ne::project_text(nullptr, why));
        if (app.screen() != nullptr) {
            ui::Widget& root = app.screen()->root();
            if (auto* msg = root.find_as<ui::Label>("link_problem_txt")) msg->set_text(ne::project_text(app.services().prefs.get(), why));
            if (ui::Widget* panel = root.find("link_problem")) panel->Show();
        }
        return why;
    }
    start_game_of(app, parsed->origin);
    app.settle();
    auto& moves = app.services().moves;
    size_t done = 0;
    for (const ne::Move& m : parsed->moves) {
        std::string refused;
        if (m.op == ne::MoveOp::reload) {
            // The sharer went back to the title and continued; the load notes it.
            Start_scene_contoler::mon = 1;
            app.request_switch("gameplay");
            app.settle();
        } else {
            moves.moves.push_back(m);
            refused = ne::apply_move(app, m);
            if (!refused.empty()) moves.moves.pop_back();
        }
        if (!refused.empty()) {
            ne::warn("the link's replay stopped at move " + std::to_string(done + 1) + ": " + refused);
            break;
        }
        ++done;
    }
    // A friend's game replayed to its month: the player is told so, and plays on.
    if (!parsed->moves.empty() && app.screen() != nullptr)
        if (ui::Widget* note = app.screen()->root().find("link_replayed")) {
            note->Show();
            app.settle();
        }
    return {};
}

std::string current_game_link(ne::App& app) {
    const auto& sv = app.services();
    if (!sv.origin.shared_market()) return {};
    return ne::link_text(sv.origin, sv.moves.moves);
}
