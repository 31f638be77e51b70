// The title screen's layout: the menu, the options, credits and difficulty
// panels, the save notices and the language chooser, and what the console
// reaches (Licences in title_licences.cpp, Past games in title_past_games.cpp).
#include "screens/title.h"

#include "lang/project_texts.h"
#include "menu/game_link_open.h"
#include "play/game_origin.h"
#include "save/replaced_game.h"
#include "platform/clock.h"
#include "platform/numfmt.h"

#include <cstdio>

#include "platform/prefs.h"
#include "platform/safe_math.h"

namespace {

// Sets the role straight after the add, so the caller never holds a panel without one. A later
// set_role replaces it, as build() does for the language chooser.
ui::Panel* panel(ui::Widget& parent, const std::string& name, ui::Role role) {
    auto* p = parent.add<ui::Panel>(name);
    p->set_role(role);
    return p;
}

}  // namespace

// First joins the member objects by raw pointers, then builds the widgets, then starts the
// objects, and last queues their frame steps. The pointers lead into this same screen and the
// app's services, so the screen must stay at one address and the services must outlive it. Nothing
// that reads a widget field may move above build(), which fills those fields.
TitleScreen::TitleScreen(ne::App& app)
    : ne::Screen(app, "title"),
      music(app.services().audio.get(), ne::AudioSource::Role::Music),
      buttons(app.services().audio.get(), ne::AudioSource::Role::Sound) {
    auto& sv = app.services();
    start.app = &app;
    lang.prefs = sv.prefs.get();
    new_game.app = &app;
    music_slider.start = &start;
    sound_slider.start = &start;
    audio.start = &start;
    audio.music = &music;
    audio.buttons = &buttons;
    scaler.canvas = this;
    banner.start = &start;

    build();
    // Outside a template, the branch not taken is still compiled, so register_console() has to
    // build even where the constant is false.
    if constexpr (NESTEGG_CONSOLE_NAMES) register_console();

    // The scaler and start begin only now, when the widget pointers in start, lang and new_game
    // have been set by build().
    scaler.Start(*sv.prefs);
    start.Awake();

    // The first argument is work for the screen's start, the second is work repeated with the
    // frames; nullptr stands for none. build() has already queued the step for the daily notice,
    // so that one was added ahead of these, and the language comes before the steps of start,
    // new_game and the sliders.
    add_steps([this] { lang.FirstFrame(); }, nullptr);
    add_steps([this] { start.FirstFrame(); }, nullptr);
    add_steps([this] { new_game.Start(); }, nullptr);
    add_steps([this] { music_slider.Start(); }, nullptr);
    add_steps([this] { sound_slider.Start(); }, nullptr);
    add_steps(nullptr, [this] { audio.Update(); });
    // Runs the refreshers in the order build() pushed them. Despite the vector's name they also
    // write the daily controls and the link messages, which is how those texts follow a change of
    // language without a rebuild. A refresher must not add to the vector, since that could
    // invalidate this loop.
    add_steps(nullptr, [this] {
        for (auto& t : difficulty_terms) t();
    });
    on_resources_added = [this] { lang.LoadText(); };
    // Window titles follow the captions of the controls that open them, so they
    // change with the language.
    add_steps(nullptr, [this] {
        if (options_panel && lang.Options) options_panel->set_title(lang.Options->text());
        if (credits_panel && lang.Credits) credits_panel->set_title(lang.Credits->text());
        if (start.Select_lang && lang.language) start.Select_lang->set_title(lang.language->text());
    });
}

// Creates the widgets and hands each object the pointers it works with: lang gets labels and
// captions to write, start and new_game get controls and panels to act on. Click handlers hold
// plain pointers to panels, copied when the handler is made, so a panel has to exist before the
// control that opens it.
void TitleScreen::build() {
    ui::Widget& r = root();
    // Every control of the title screen clicks.
    auto btn = [this](ui::Widget& parent, const std::string& name, const std::string& caption_label,
                      std::function<void()> fn, const std::string& caption = {}) {
        // Handlers are kept in the order they are pushed, so the click sound comes ahead of the
        // control's own action, which may show another panel or leave the screen.
        auto* b = parent.add<ui::Button>(name, caption_label, caption);
        b->on_click.push_back([this] { buttons.Play(); });
        // An empty function adds no second handler; pushing it would throw when called. The new
        // game control passes nullptr and is given to new_game as its node instead.
        if (fn) b->on_click.push_back(std::move(fn));
        return b;
    };
    auto text = [](ui::Widget& parent, const std::string& name) { return parent.add<ui::Label>(name); };
    // Beside each difficulty, what it gives: its starting cash and its age
    // limit, in the language chosen now (the chooser can change it here).
    auto terms = [this](ui::Widget& parent, ne::Difficulty difficulty) {
        // The qualifier is needed: TitleScreen has a member difficulty_name that takes a string,
        // and an unqualified call would find that one. The same name makes both the label's name
        // and the control looked up below, so the difficulty's button must be added to this parent
        // before terms() is called.
        const std::string name = ne::difficulty_name(difficulty);
        // One line each, so neither breaks in the middle.
        auto* terms_label = parent.add<ui::Label>(name + "_terms");
        terms_label->set_same_line(true);
        // The difficulty's control says them too, to assistive technology.
        auto* choice = parent.find_as<ui::Button>(name + "_btn");
        // The row is copied into the refresher, as this local is gone when build() returns. The
        // numbers are therefore fixed here, and only the words around them are looked up again.
        const ne::DifficultyRow d = ne::difficulty_row(difficulty);
        difficulty_terms.push_back([this, terms_label, choice, d] {
            const ne::Prefs* prefs = app().services().prefs.get();
            terms_label->set_text(ne::project_text(prefs, "ne_start_cash", ne::fmt_group0(d.start_money)) + "\n" +
                                  ne::project_text(prefs, "ne_age_limit", ne::fmt_plain(d.age_limit)));
            // Without a matching control the visible label is still written, and only the spoken
            // name is left out. The caption is read at each refresh, so the spoken name uses the
            // words the button shows at that time.
            if (choice != nullptr)
                choice->set_access_name(ne::project_text(
                    prefs, ne::Wording::of("ne_a11y_difficulty", {{"name", choice->caption_text()},
                                                                   {"cash", ne::fmt_group0(d.start_money)},
                                                                   {"age", ne::fmt_plain(d.age_limit)}})));
        });
    };

    // Shown by the web build only.
    auto* header = text(r, "header");
    header->set_text("Nest Egg");
    header->set_role(ui::Role::Heading);
    start.header = header;

    auto* banner_btn = btn(r, "game_banner", "my_new_game", [this] { banner.Download(); });
    banner_btn->set_role(ui::Role::Banner);
    start.game_banner = banner_btn;
    // lang is given the caption label, not the button, since it is the label's text that changes
    // with the language. The other captions handed to lang below follow the same rule.
    lang.my_new_game = banner_btn->caption();

    // Panels first, so the menu's openers can point at them.
    auto* options = panel(r, "options_panel", ui::Role::Window);
    auto* credits = panel(r, "credits_panel", ui::Role::Window);
    auto* difficulty = panel(r, "difficulty_panel", ui::Role::Window);
    auto* chooser = panel(r, "Select_lang", ui::Role::Window);
    auto* warning = panel(r, "saves_message", ui::Role::Message);
    auto* no_saves = panel(r, "no_saves", ui::Role::Message);
    // The locals serve the handlers made in this function; the fields keep the same panels for the
    // window titles and the console.
    options_panel = options;
    credits_panel = credits;
    difficulty_panel = difficulty;
    saves_message = warning;

    auto* menu = r.add<ui::Widget>(ui::Kind::Node, "menu_cont");
    menu->set_role(ui::Role::Menu);
    start.menu_cont = menu;
    auto* new_game_btn = btn(*menu, "new_game_btn", "NewGame", nullptr);
    new_game_btn->set_role(ui::Role::Primary);
    new_game.node = new_game_btn;
    lang.NewGame = new_game_btn->caption();
    // Inserted at the front, ahead of the sound and of handlers added later, so the flag is
    // cleared before anything can open the difficulties. Otherwise a daily choice left from an
    // earlier press would carry over into an ordinary new game.
    new_game_btn->on_click.insert(new_game_btn->on_click.begin(), [this] { start.daily_choice = false; });
    // Today's market: the same way to the difficulties, for the day's shared game.
    auto* daily_btn = btn(*menu, "daily_btn", "daily_btn_txt", [this] {
        // Daily() goes first so the choice is made before the difficulties or the save warning
        // appear. Click() is called on new_game directly, not through the new game button, because
        // that button's handlers begin by clearing daily_choice.
        start.Daily();
        new_game.Click();
    });
    // Both daily labels are added here, before the rest of the difficulty panel is filled further
    // down, so they come first among its children, ahead of the header and the three difficulties.
    auto* daily_day = text(*difficulty, "daily_day");
    daily_day->set_role(ui::Role::Heading);
    // What today's market is, for a player who has not met it.
    auto* daily_about = text(*difficulty, "daily_about");
    // Keeps the panel in step with daily_choice: an ordinary new game hides both labels and skips
    // their texts. The day is asked for at each refresh, so a panel left open past midnight UTC
    // names the new day.
    difficulty_terms.push_back([this, daily_btn, daily_day, daily_about] {
        const ne::Prefs* prefs = app().services().prefs.get();
        if (daily_btn->caption()) daily_btn->caption()->set_text(ne::project_text(prefs, "ne_daily"));
        daily_day->set_shown(start.daily_choice);
        daily_about->set_shown(start.daily_choice);
        if (start.daily_choice) {
            daily_day->set_text(ne::project_text(prefs, "ne_daily_of", ne::utc_today()));
            daily_about->set_text(ne::project_text(prefs, "ne_daily_about"));
        }
    });
    // Today's market already played: how it went; the controls stay as they are.
    auto* daily_played = text(*menu, "daily_played");
    // Hidden from the start, so nothing shows before the queued step has let daily_played_notice()
    // look at today's game.
    daily_played->Hide();
    add_steps([this, daily_played] { daily_played_notice(*daily_played); }, nullptr);
    lang.Continue = btn(*menu, "continue_btn", "Continue", [this] { start.Continue(); })->caption();
    // Gets the root as well as the menu, as past games have panels of their own besides the menu's
    // control. build_licences() below is called the same way.
    build_past_games(r, *menu);
    lang.Options = btn(*menu, "options_btn", "Options", [options] { options->Show(); })->caption();
    lang.Credits = btn(*menu, "credits_btn", "Credits", [credits] { credits->Show(); })->caption();
    build_licences(r, *menu);
    auto* rate = btn(*menu, "rate_game_btn", "Rate_us", [this] { start.RateUs(); });
    start.rate_game_btn = rate;
    lang.Rate_us = rate->caption();
    auto* more = btn(*menu, "more_games_btn", "more_games", [this] { start.More_games(); });
    more->Hide();  // the web build's control
    start.more_games_btn = more;
    lang.more_games = more->caption();
    // The empty caption name goes with the icon role: an image stands in for words, so there is no
    // caption to hand to lang.
    auto* other = btn(*menu, "other_game_btn", {}, [this] { start.Other_game(); });
    other->set_role(ui::Role::Icon);
    other->add<ui::Image>("other_game_icon", ui::Icon::Game);
    start.other_game_btn = other;
    auto* quit = btn(*menu, "quit_btn", "Quit", [this] { start.Quit(); });
    start.quit_btn = quit;
    lang.Quit = quit->caption();

    // Options: the two volumes, the tablet layout, the language.
    lang.music_text = text(*options, "music_text");
    // The range 0 to 1 is the volume itself, passed on to start unscaled. The handler is attached
    // during the build, while music_slider.Start() runs only in a later step.
    auto* music_s = options->add<ui::Slider>("Music_slider", 0.f, 1.f, false);
    music_s->on_change.push_back([this](float v) { start.Music_Change(v); });
    music_slider.slider = music_s;
    lang.sound_text = text(*options, "sound_text");
    auto* sound_s = options->add<ui::Slider>("Sound_slider", 0.f, 1.f, false);
    sound_s->on_change.push_back([this](float v) { start.Sound_Change(v); });
    sound_slider.slider = sound_s;
    auto* toggle = options->add<ui::Toggle>("planshet_toggle", "planshet_opt");
    toggle->on_change.push_back([this](bool on) { start.Set_planshet(on); });
    lang.planshet_toggle = toggle;
    lang.planshet_opt = toggle->caption();
    // The layout is chosen as a screen is built: the option says so when changed.
    auto* toggle_note = text(*options, "planshet_note");
    toggle_note->Hide();
    // A second handler on the same toggle, pushed after the one that passes the choice to start,
    // so the choice is already made when the note appears. The note is written at the press, in
    // the language of that moment.
    toggle->on_change.push_back([this, options, toggle_note](bool) {
        if (!options->visible()) return;  // the stored choice set as the screen starts
        toggle_note->set_text(ne::project_text(app().services().prefs.get(), "ne_tablet_next"));
        toggle_note->Show();
    });
    lang.language = btn(*options, "language_btn", "language", [chooser] { chooser->Show(); })->caption();
    auto* close_opt = btn(*options, "options_close", "close_options_btn", [options] { options->Hide(); });
    close_opt->set_role(ui::Role::Close);
    lang.close_options_btn = close_opt->caption();

    // Credits.
    lang.prog_design = text(*credits, "prog_design");
    auto* dev = btn(*credits, "dev_page_btn", {}, [this] { start.Dev_page(); });
    dev->set_role(ui::Role::Icon);
    // Keeps the link icon beside the design credit added just before it instead of on a line of
    // its own.
    dev->set_same_line(true);
    dev->add<ui::Image>("dev_page_icon", ui::Icon::Link);
    start.dev_page_btn = dev;
    lang.auth_music = text(*credits, "auth_music");
    lang.auth_button = text(*credits, "auth_button");
    lang.auth_slider = text(*credits, "auth_slider");
    lang.auth_icons = text(*credits, "auth_icons");
    lang.auth_graphs = text(*credits, "auth_graphs");
    lang.geo_translation = text(*credits, "geo_translation");
    lang.turk_transl = text(*credits, "turk_transl");
    lang.special_thanks = text(*credits, "special_thanks");
    auto* close_cred = btn(*credits, "credits_close", "auth_close", [credits] { credits->Hide(); });
    close_cred->set_role(ui::Role::Close);
    lang.auth_close = close_cred->caption();

    // Difficulty; its close control is the screen's general one.
    lang.difficulty_header = text(*difficulty, "difficulty_header");
    lang.difficulty_header->set_role(ui::Role::Heading);
    lang.easy_text = btn(*difficulty, "easy_btn", "easy_text", [this] { start.Easy_Start(); })->caption();
    terms(*difficulty, ne::Difficulty::easy);
    lang.norm_text = btn(*difficulty, "normal_btn", "norm_text", [this] { start.Normal(); })->caption();
    terms(*difficulty, ne::Difficulty::normal);
    lang.hard_text = btn(*difficulty, "hard_btn", "hard_text", [this] { start.Hard(); })->caption();
    terms(*difficulty, ne::Difficulty::hard);
    auto* close_diff = btn(*difficulty, "difficulty_close", "Close_btn", [difficulty] { difficulty->Hide(); });
    close_diff->set_role(ui::Role::Close);
    lang.Close_btn = close_diff->caption();

    // The existing-save warning goes on to the difficulties.
    lang.start_text = text(*warning, "start_text");
    // Leaves daily_choice alone, so a player who chose today's market and then met this warning
    // still gets the daily game at the difficulties.
    lang.start_game_btn = btn(*warning, "start_game", "start_game_btn", [warning, difficulty] {
                              warning->Hide();
                              difficulty->Show();
                          })->caption();
    auto* close_warn = btn(*warning, "saves_message_close", "close_start_msg_btn", [warning] { warning->Hide(); });
    close_warn->set_role(ui::Role::Close);
    lang.close_start_msg_btn = close_warn->caption();
    // Gives new_game both panels it can lead to. They are set during the build, before the queued
    // new_game.Start() runs.
    new_game.saves_message = warning;
    new_game.difficulty_table = difficulty;

    lang.msg_no_saves = text(*no_saves, "msg_no_saves");
    auto* close_ns = btn(*no_saves, "no_saves_close", "close_no_saves", [no_saves] { no_saves->Hide(); });
    close_ns->set_role(ui::Role::Close);
    lang.close_no_saves = close_ns->caption();
    start.no_saves = no_saves;

    // A game link that could not be opened says why here.
    auto* link_problem = panel(r, "link_problem", ui::Role::Message);
    auto* link_problem_txt = text(*link_problem, "link_problem_txt");
    auto* close_link = btn(*link_problem, "link_problem_close", "link_problem_close_txt", [link_problem] { link_problem->Hide(); });
    close_link->set_role(ui::Role::Close);
    // Since this runs again and again, the text is filled in only while it is empty; without that
    // test the usual reason would overwrite the one the opener had put in. The close caption has
    // no such rival and is simply written each time.
    difficulty_terms.push_back([this, close_link, link_problem_txt] {
        const ne::Prefs* prefs = app().services().prefs.get();
        if (close_link->caption()) close_link->caption()->set_text(ne::project_text(prefs, "ne_ok"));
        // The opener puts in what was wrong; until then the usual reason.
        if (link_problem_txt->text().empty()) link_problem_txt->set_text(ne::project_text(prefs, "ne_link_damaged"));
    });

    // A link over a saved game asks first; opening it keeps the saved game aside.
    auto* link_replace = panel(r, "link_replace", ui::Role::Message);
    auto* link_replace_txt = text(*link_replace, "link_replace_txt");
    auto* open_link = btn(*link_replace, "link_replace_open", "link_replace_open_txt", [this, link_replace] {
        link_replace->Hide();
        ne::App& a = app();
        // Takes the link out of the services before it is used, so a second press finds nothing to
        // open. The race flag is read into play before it is reset below, for the same reason.
        std::string link = std::move(a.services().pending_link);
        const LinkPlay play = a.services().pending_race ? LinkPlay::race : LinkPlay::replay;
        // A moved-from string is valid but its content is unspecified; clearing it makes sure that
        // the pending link is really empty.
        a.services().pending_link.clear();
        // The work left for after the frame holds the app and its own copy of the link, not this
        // screen, because the title may be gone before that work ends. An empty link queues
        // nothing.
        a.services().pending_race = false;
        // Once the press is over: the title goes while the link's game is built.
        if (!link.empty()) a.after_frame([&a, link, play] { open_game_link(a, link, OverASave::replace, nullptr, nullptr, play); });
    });
    // Cancelling has to drop the link and its race flag together, or a later link could start with
    // the mode of this one.
    auto* keep_game = btn(*link_replace, "link_replace_cancel", "link_replace_cancel_txt", [this, link_replace] {
        link_replace->Hide();
        app().services().pending_link.clear();
        app().services().pending_race = false;
    });
    keep_game->set_role(ui::Role::Close);
    difficulty_terms.push_back([this, open_link, keep_game, link_replace_txt] {
        const ne::Prefs* prefs = app().services().prefs.get();
        if (open_link->caption()) open_link->caption()->set_text(ne::project_text(prefs, "ne_link_open"));
        if (keep_game->caption()) keep_game->caption()->set_text(ne::project_text(prefs, "ne_cancel"));
        // The opener puts in the question with its place; until then the usual one.
        if (link_replace_txt->text().empty())
            link_replace_txt->set_text(ne::project_text(
                prefs, ne::Wording::of("ne_link_replace_ask", {{"place", replaced_place(app().services())}})));
    });

    // A link with moves: replay them to where the sharer stopped, or race its
    // game from the first month. Over a saved game the question above follows.
    auto* link_choice = panel(r, "link_choice", ui::Role::Message);
    link_choice->Hide();
    auto* link_choice_txt = text(*link_choice, "link_choice_txt");
    // Shared by the two ways to play; each handler keeps its own copy, as this local ends with
    // build(). It passes title_asks where the replace panel passes replace, so a saved game still
    // leads to that question instead of being set aside at once. Here too the link is taken out
    // first and opened after the frame, without touching the screen.
    auto choose = [this, link_choice](LinkPlay play) {
        link_choice->Hide();
        ne::App& a = app();
        std::string link = std::move(a.services().pending_link);
        a.services().pending_link.clear();
        if (!link.empty()) a.after_frame([&a, link, play] { open_game_link(a, link, OverASave::title_asks, nullptr, nullptr, play); });
    };
    auto* replay_link = btn(*link_choice, "link_choice_replay", "link_choice_replay_txt", [choose] { choose(LinkPlay::replay); });
    auto* race_link = btn(*link_choice, "link_choice_race", "link_choice_race_txt", [choose] { choose(LinkPlay::race); });
    auto* skip_link = btn(*link_choice, "link_choice_cancel", "link_choice_cancel_txt", [this, link_choice] {
        link_choice->Hide();
        app().services().pending_link.clear();
    });
    skip_link->set_role(ui::Role::Close);
    difficulty_terms.push_back([this, replay_link, race_link, skip_link, link_choice_txt] {
        const ne::Prefs* prefs = app().services().prefs.get();
        if (replay_link->caption()) replay_link->caption()->set_text(ne::project_text(prefs, "ne_link_replay"));
        if (race_link->caption()) race_link->caption()->set_text(ne::project_text(prefs, "ne_link_race"));
        if (skip_link->caption()) skip_link->caption()->set_text(ne::project_text(prefs, "ne_cancel"));
        // Written at each refresh with no test for empty text, unlike the two messages above, so
        // it follows the language, and a text put in from elsewhere would be replaced.
        link_choice_txt->set_text(ne::project_text(prefs, kLinkChoiceFirst));
    });

    // The language chooser: each language under its own name. Choosing one closes it.
    struct Choice {
        // Names the button and also, with "_txt" added, its caption label: "eng_lang_btn" gives
        // "eng_lang_btn_txt".
        const char* button;
        const char* caption;
        // A member function of lang, called on this screen's own object when the button is
        // pressed.
        void (Start_scene_lang::*op)();
    };
    // The buttons are added in the order of these rows. A new language needs a row here, its
    // method in Start_scene_lang and, to be reached from the console, a line in
    // register_console().
    const Choice choices[] = {
        {"eng_lang_btn", "English", &Start_scene_lang::English},
        {"rus_lang_btn", "Русский", &Start_scene_lang::Russian},
        {"ukr_lang_btn", "Українська", &Start_scene_lang::Ukranian},
        {"de_lang_btn", "Deutsch", &Start_scene_lang::Deutsch},
        {"geo_lang_btn", "ქართული", &Start_scene_lang::Georgian},
        {"tur_lang_btn", "Türkçe", &Start_scene_lang::Turkish},
        {"pol_lang_btn", "Polski", &Start_scene_lang::Polish},
        {"fr_lang_btn", "Français", &Start_scene_lang::French},
        {"es_lang_btn", "Español", &Start_scene_lang::Spanish},
        {"pt_lang_btn", "Português", &Start_scene_lang::Potugese},
        {"id_lang_btn", "Bahasa Indonesia", &Start_scene_lang::Indonesian},
        {"it_lang_btn", "Italiano", &Start_scene_lang::Italian},
        {"uz_lang_btn", "Oʻzbekcha", &Start_scene_lang::Uzbek},
    };
    // Replaces the Window role the chooser was created with.
    chooser->set_role(ui::Role::List);
    for (const Choice& c : choices) {
        // op is copied into the handler because the table and the loop variable end with build().
        // Nothing here hides the chooser; that is left to lang, which is given the panel below.
        auto* b = btn(*chooser, c.button, std::string(c.button) + "_txt", [this, op = c.op] { (lang.*op)(); }, c.caption);
        std::string name = c.button;
        // Compared as std::string, since == on two const char pointers would compare addresses.
        // Only these three buttons have fields in start; the others need no further wiring.
        if (name == "rus_lang_btn") start.rus_lang_btn = b;
        else if (name == "ukr_lang_btn") start.ukr_lang_btn = b;
        else if (name == "geo_lang_btn") start.geo_lang_btn = b;
    }
    // start and lang share the one chooser panel.
    start.Select_lang = chooser;
    lang.Select_lang = chooser;

    // The layout's own texts are the English ones; the first frame loads the chosen language.
    lang.Read("Lang/EN");
    // Comes last, when the controls it may hide have been created and stored in start.
    start.hide_unlinked_controls();
}

// Gives the console names for the screen's operations, values and widgets. The value and widget
// lambdas written out here look at the fields when asked, so they report the present state and not
// that of the build. Those that capture this must not be called once the screen is gone.
void TitleScreen::register_console() {
    auto& reg = registry();
    const char* SC = "Start_scene_contoler";
    // The macro goes with the method's argument: NE_OPF for one that takes a float, NE_OPB for a
    // bool, NE_OP for none.
    NE_OPF(reg, SC, start, Music_Change);
    NE_OPF(reg, SC, start, Sound_Change);
    NE_OP(reg, SC, start, Daily);
    NE_OP(reg, SC, start, Easy_Start);
    NE_OP(reg, SC, start, Normal);
    NE_OP(reg, SC, start, Hard);
    NE_OP(reg, SC, start, Continue);
    NE_OP(reg, SC, start, Quit);
    NE_OP(reg, SC, start, Goto_Menu);
    NE_OP(reg, SC, start, RateUs);
    NE_OP(reg, SC, start, Dev_page);
    NE_OP(reg, SC, start, Other_game);
    NE_OP(reg, SC, start, More_games);
    NE_OPB(reg, SC, start, Set_planshet);
    NE_FIELD(reg, SC, start, start_money);
    NE_FIELD(reg, SC, start, age_limit);
    NE_FIELD(reg, SC, start, music_volume);
    NE_FIELD(reg, SC, start, sound_volume);
    // These three are static members, so the lambdas capture nothing, and the values belong to the
    // class and not to this screen's start.
    reg.value(SC, "mon", [] { return std::to_string(Start_scene_contoler::mon); });
    reg.value(SC, "_start_money", [] { return std::to_string(Start_scene_contoler::_start_money); });
    reg.value(SC, "_age_limit", [] { return std::to_string(Start_scene_contoler::_age_limit); });
    reg.value(SC, "path", [this] { return start.save_path(); });
// A short form for widgets held by start, undefined straight after its two lines so that a
// one-letter macro cannot change code further down.
#define W(name) NE_WIDGET(reg, SC, start, name)
    W(no_saves); W(Select_lang); W(menu_cont); W(game_banner); W(more_games_btn); W(rate_game_btn); W(quit_btn);
    W(rus_lang_btn); W(ukr_lang_btn); W(geo_lang_btn); W(header); W(dev_page_btn); W(other_game_btn);
#undef W
    // The object here is the screen itself, because these panels are its own fields.
    // licences_panel stays null in a build that has no licences panel.
    NE_WIDGET(reg, SC, *this, options_panel);
    NE_WIDGET(reg, SC, *this, credits_panel);
    NE_WIDGET(reg, SC, *this, licences_panel);
    NE_WIDGET(reg, SC, *this, difficulty_panel);
    NE_WIDGET(reg, "Past_games", *this, past_games_panel);
    NE_WIDGET(reg, "Past_games", *this, past_result);
    NE_WIDGET(reg, "Past_games", *this, past_notice);
    NE_WIDGET(reg, "Past_games", *this, past_games_btn);
    // Reports the list held in past, as read when it was last shown, without reading it again.
    reg.value("Past_games", "json", [this] { return past_games_json(past); });
    reg.panel_of(SC, [this] { return start.menu_cont; });

    const char* SL = "Start_scene_lang";
    NE_OP(reg, SL, lang, LoadText);
    NE_OP(reg, SL, lang, English);
    NE_OP(reg, SL, lang, Russian);
    NE_OP(reg, SL, lang, Ukranian);
    NE_OP(reg, SL, lang, Deutsch);
    NE_OP(reg, SL, lang, Georgian);
    NE_OP(reg, SL, lang, Turkish);
    NE_OP(reg, SL, lang, Polish);
    NE_OP(reg, SL, lang, French);
    NE_OP(reg, SL, lang, Spanish);
    NE_OP(reg, SL, lang, Potugese);
    NE_OP(reg, SL, lang, Indonesian);
    NE_OP(reg, SL, lang, Italian);
    NE_OP(reg, SL, lang, Uzbek);
    NE_WIDGET(reg, SL, lang, planshet_toggle);
    reg.value(SL, "filename", [] { return Start_scene_lang::filename; });
    // Joins the entries with commas in square brackets, without quoting them: entries a and b give
    // [a,b], and an empty list gives []. The comma is put before each entry but the first, so none
    // trails.
    reg.value(SL, "Lang", [this] {
        std::string s = "[";
        for (size_t i = 0; i < lang.Lang.size(); ++i) s += (i ? "," : "") + lang.Lang[i];
        return s + "]";
    });
    // Registers the labels from lang's own key tables, so a label added there needs no line here.
    // The member pointer is copied under a new name because C++17 does not let a lambda capture a
    // structured binding directly, and the label is looked up through it when asked.
    for (const auto& k : Start_scene_lang::keys())
        for (const auto& [name, field] : k.labels)
            reg.widget_fn(SL, name, [this, f = field]() -> ui::Widget* { return lang.*f; });
    reg.panel_of(SL, [this] { return start.Select_lang; });

    const char* NG = "new_game_start_msg";
    NE_OP(reg, NG, new_game, Click);
    NE_FIELD(reg, NG, new_game, path);
    NE_WIDGET(reg, NG, new_game, mybutton);
    NE_WIDGET(reg, NG, new_game, saves_message);
    NE_WIDGET(reg, NG, new_game, difficulty_table);
    reg.panel_of(NG, [this] { return saves_message; });

    reg.widget_fn("OptionSliders", "Music_slider", [this]() -> ui::Widget* { return music_slider.slider; });
    reg.widget_fn("OptionSliders", "Sound_slider", [this]() -> ui::Widget* { return sound_slider.slider; });
    // One console operation starts both sliders, as they are registered under a single name.
    reg.op("OptionSliders", "Start", [this] {
        music_slider.Start();
        sound_slider.Start();
    });
    reg.op("start_scene_audio", "Update", [this] { audio.Update(); });
    reg.value("start_scene_audio", "music", [this] { return ne::fmt_g9(music.volume()); });
    reg.value("start_scene_audio", "buttons", [this] { return ne::fmt_g9(buttons.volume()); });
    // Taken from the screen, which is the scaler's canvas, and cut to a whole number for printing.
    reg.value("Res_scaler", "ref_width", [this] { return std::to_string(ne::trunc_i32(ref_width)); });
    reg.value("Res_scaler", "ref_height", [this] { return std::to_string(ne::trunc_i32(ref_height)); });
    NE_OP(reg, "Game_banner", banner, Download);
}

// Hands the caller sole ownership of the screen. The widgets are already built when it returns,
// with the layout's English texts read in; the chosen language comes with the first frame.
std::unique_ptr<ne::Screen> make_title_screen(ne::App& app) { return std::make_unique<TitleScreen>(app); }
