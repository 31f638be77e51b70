#pragma once
// The game screen: every object of a game, owned here, with plain references
// between them, and the widget tree its layout builds.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "bank/banking.h"
#include "business/business.h"
#include "business/business_table_open.h"
#include "charts/graph_set.h"
#include "core/closing_pos.h"
#include "core/date.h"
#include "core/logic.h"
#include "core/sell_buttons.h"
#include "lang/label_binders.h"
#include "lang/language_scene_contr.h"
#include "lang/text_manager.h"
#include "menu/audio_controls.h"
#include "menu/rate_game_offer.h"
#include "menu/start_scene_contoler.h"
#include "news/closing_news.h"
#include "news/news_display.h"
#include "person/person.h"
#include "person/person_table_control.h"
#include "platform/app.h"
#include "play/game_streams.h"
#include "platform/player_texts.h"
#include "platform/screen.h"
#include "platform/text_memo.h"
#include "save/game_data.h"
#include "save/load_game.h"
#include "save/save_game.h"
#include "save/life_record.h"

class GameplayScreen : public ne::Screen {
public:
    explicit GameplayScreen(ne::App& app);
    ~GameplayScreen() override;
    std::string state_json() override;
    bool unsaved() override { return month_changed(); }

    // The node named "Logic" and what sits on it.
    Logic logic;
    Start_scene_contoler start;
    Person pers;
    Date date;
    Load_Game load;
    GraphSet graph;
    Text_manager text;
    SellButtons sell;
    // The other objects of the screen.
    Business bus;
    business_table_open bus_table;
    Banking bank;
    news_display news;
    Closing_news closing_news;
    Closing_pos closing_pos;
    Save_game save;
    Language_scene_contr lang;
    help help_txt;
    std::vector<std::unique_ptr<Sell_btn_translate>> trade_captions;
    Rate_game_offer rate;
    Rate_offer_txt rate_txt;
    Person_table_control pers_table;
    gameplay_audio_control audio;
    Res_scaler scaler;
    ne::AudioSource music;
    ne::AudioSource sound;
    // The picture of this game and its record when it ends.
    Life_record life;
    ne::GameStreams streams;

    // Main areas of the layout, for the panels' builders.
    ui::Widget* top_bar = nullptr;
    ui::Widget* main_menu = nullptr;  // the buttons that open the panels
    ui::Widget* windows = nullptr;    // panels shown over the game
    ui::Widget* messages = nullptr;   // message boxes, drawn above everything

    // The lines the layout adds beside the game's own labels so that a new
    // player reads what each figure means and what an action costs; each is
    // refreshed every frame from the game's state and changes nothing in it.
    std::vector<std::function<void()>> guides;
    // The bank window's figures, every frame before its sliders' bounds.
    std::function<void()> bank_figures;
    // The coin table's lines and the trade panels' amounts, every frame
    // before the trade sliders' bounds.
    std::function<void()> coin_figures, amount_figures;
    // The Share controls and the lines that say which game they share; one
    // refresh for them all.
    struct ShareRow {
        ui::Label* which;
        ui::Button* button;
        ui::Label* answer;  // what became of the last press, until the panel is shown again
        ui::LabelText text;
        ui::LabelText caption;
    };
    std::vector<ShareRow> share_rows;
    // A project text (an "ne_" key) in the game's language.
    std::string project(const char* key, const std::string& arg = {});
    // A project text with named marks filled in.
    std::string project(const char* key, std::vector<ne::Wording::Mark> marks);
    // The chosen language's index, for the refreshes that remember what they wrote.
    int language();

    // Whether the game differs from what it was when this month began (what
    // the player did since is kept only when the month is played).
    bool month_changed();
    // What the business's start panel has chosen (type and size) lives in the
    // business's own fields until one is opened: choosing is not acting, so
    // month_changed leaves it out while no business is open.
    struct BusinessChoice {
        int32_t invest = 0, max_rev = 0, max_los = 0, stability = 0;
        float rev_percent = 0, los_percent = 0, sign = 0;
        static BusinessChoice of(const Business& b);
        void put(Business& b) const;
    };
    // Whether the month's start is kept for `month_changed`. A driver that
    // never leaves through Menu (the lab) turns it off; then every month
    // reads as changed, so the question is asked rather than skipped.
    bool keep_month_start = true;
    // The objects whose fields make up the saved game.
    SaveRefs save_refs() { return {&logic, &date, &bank, &bus, &pers, &news, &graph}; }

    // A new game is saved in its first frame; set at construction for a new
    // game, and by a reuse of the screen that starts one.
    bool save_at_start = false;
    // The settings controller's start switch (new game, continue or neither),
    // each object then wired to the stream the game's origin gives it.
    void start_switch();
    // What the refreshes remember between frames beyond the objects and the
    // widgets (a warning already given), forgotten when the screen is reused
    // for another game.
    std::vector<std::function<void()>> on_reuse;

private:
    // Hands each object the stream it draws from, for the game's origin.
    void wire_streams();
    // The game as the month began, in its saved form, and which month that was.
    Record_values month_start_;
    int64_t month_start_key_ = -1;
    BusinessChoice month_start_choice_;
    bool month_start_closed_business_ = false;
    void note_month_start();
    // The project texts asked for in the current language, each split where
    // its "{0}" goes: the refreshes ask for the same few every frame.
    // Hashed by a view of the key each entry holds (one hash and one compare
    // a look-up, where a tree compared the key half a dozen times).
    struct ProjectText {
        std::string key;
        std::string text;
        size_t arg_at = std::string::npos;
    };
    int project_language_ = -1;
    std::unordered_map<std::string_view, std::unique_ptr<ProjectText>> project_texts_;
};

// Characters of caption on one line of the start help's shortcut controls:
// about what fits beside one another under the panel's text.
constexpr size_t kStartHelpLineChars = 48;

// A bar's fill as the percentage shown beside it: limited to 0..1 like the bar
// itself, in whole percent.
std::string bar_percent(float fill);
// Below this share of its bar, health or happiness is warned about.
constexpr float kLowState = 0.3f;

// The layout of each group of panels; each also binds its labels for the
// label binder.
void build_core_panels(GameplayScreen& s);
void build_news_panels(GameplayScreen& s);
void build_bank_panels(GameplayScreen& s);
void build_business_panels(GameplayScreen& s);
void build_person_panels(GameplayScreen& s);
void build_positions_panel(GameplayScreen& s);
void build_rate_panel(GameplayScreen& s);
void build_save_panels(GameplayScreen& s);
// The end-of-game result, the help panels' titles and close controls and the
// top bar's arrangement; last, once every panel is there.
void build_guides(GameplayScreen& s);
// The "Your life" panel, the pictures of the end panels and the record of a
// finished game; after the guides, whose result blocks it adds to.
void build_life_panels(GameplayScreen& s);
// What assistive technology hears: names of controls, texts told as they
// come, the rating in words; once every panel is there.
void build_access(GameplayScreen& s);
// What the console reaches on the screen; once the layout is built.
void register_console(GameplayScreen& s);
// A daily or seeded game's result and link in a line; empty for an ordinary game.
std::string share_text(GameplayScreen& s);
// The "Share" control of an end panel or the summary, shown for a shared game.
void add_share_control(GameplayScreen& s, ui::Widget* panel);
// The top bar's line that says which day's (or seed's) market is played.
void add_origin_header(GameplayScreen& s);
void build_link_notice(GameplayScreen& s);
// The type 0..4 of the business that is owned, read from its qualities and
// upgrade prices; -1 when none is owned or they fit no type.
int business_type_of(const Business& b);
// The catalogue name of an asset 1..kAssetCount ("" outside).
const std::string& asset_name(GameplayScreen& s, int32_t asset);
// The web record text of the current game.
std::string gameplay_state_json(GameplayScreen& s);

std::unique_ptr<ne::Screen> make_gameplay_screen(ne::App& app);
