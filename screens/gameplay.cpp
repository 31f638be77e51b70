/*
 * Builds the game screen and keeps it running. The constructor joins the game objects by pointers
 * to one another, loads the texts, builds the panels, runs the start switch that begins or
 * continues a game, and then queues the first-frame and every-frame steps. That order matters,
 * since panels need the texts and the steps need the panels and the game. One of the steps notes
 * the values at the start of each month, which month_changed later compares with the current ones.
 * Project texts are kept in a cache for one language at a time.
 */
#include "screens/gameplay.h"

#include "lang/project_texts.h"
#include "platform/log.h"
#include "screens/widgets.h"

namespace {
// The save and the load object hold the same seven references.
template <class Store>
void wire_store(Store& st, GameplayScreen& g) {
    // A template lets the two types share this code by member names alone, without a common base.
    // Both get the same objects, so a load fills exactly what a save reads.
    st.log = &g.logic;
    st.date = &g.date;
    st.bank = &g.bank;
    st.bus = &g.bus;
    st.pers = &g.pers;
    st.news = &g.news;
    st.graph = &g.graph;
    st.app = &g.app();
}
}  // namespace

// Logic, news and charts draw from the market's stream, the business and the person from the
// player's. Draws made for the player's own affairs are thus asked of a separate source, which
// matters when games share a market.
void GameplayScreen::wire_streams() {
    logic.random = streams.market();
    news.random = streams.market();
    graph.random = streams.market();
    bus.random = streams.player();
    pers.random = streams.player();
}

// The wiring below stores addresses of this object's own members, and the steps capture this, so
// the screen must stay at one address for its whole life.
GameplayScreen::GameplayScreen(ne::App& app)
    : ne::Screen(app, "gameplay"),
      music(app.services().audio.get(), ne::AudioSource::Role::Music),
      sound(app.services().audio.get(), ne::AudioSource::Role::Sound),
      streams(app.services().random, app.services().origin) {
    auto& sv = app.services();

    // References between the objects, as the screen's layout sets them.
    logic.rate_game_offer = &rate;
    logic.pers = &pers;
    logic.bus = &bus;
    logic.bank = &bank;
    logic.date = &date;
    logic.news = &news;
    logic.save = &save;
    logic.start = &start;
    logic.lang = &lang;
    logic.text = &text;
    logic.graphSet = &graph;
    logic.streams = &streams;

    start.app = &app;
    start.on_logic_node = true;
    start.logic = &logic;
    start.load = &load;

    pers.log = &logic;
    pers.start = &start;
    pers.text = &text;
    pers.bus = &bus;

    date.text = &text;
    date.pers = &pers;

    wire_store(save, *this);
    wire_store(load, *this);

    graph.log = &logic;

    sell.log = &logic;

    bus.Logic_ = &logic;
    bus.log = &logic;
    bus.pers = &pers;
    bus.text = &text;
    bus.start = &start;
    bus_table.bus = &bus;

    bank.Logic_ = &logic;
    bank.log = &logic;
    bank.text = &text;
    bank.start = &start;

    news.Logic_ = &logic;
    news.log = &logic;
    news.text = &text;

    closing_news.log = &logic;
    closing_news.text = &text;
    closing_news.start = &start;
    closing_news.screen = this;

    closing_pos.Logic_ = &logic;
    closing_pos.screen = this;
    closing_pos.graph = &graph;
    closing_pos.sell = &sell;
    closing_pos.text = &text;

    lang.text = &text;
    lang.log = &logic;
    help_txt.text = &text;
    rate.log = &logic;
    rate.app = &app;
    rate_txt.text = &text;
    pers_table.pers = &pers;
    pers_table.text = &text;
    pers_table.start = &start;
    audio.start = &start;
    audio.music = &music;
    audio.sound = &sound;
    scaler.canvas = this;

    // Creation: the catalogue reads the chosen language, the layout is built,
    // then the settings controller performs the start switch.
    text.LoadText(*sv.prefs);
    layout::set_ok_caption(ne::project_text(sv.prefs.get(), "ne_ok"));
    ui::Widget& r = root();
    top_bar = r.add<ui::Widget>(ui::Kind::Node, "top_bar");
    top_bar->set_role(ui::Role::Topbar);
    main_menu = r.add<ui::Widget>(ui::Kind::Node, "main_menu");
    main_menu->set_role(ui::Role::Menu);
    windows = r.add<ui::Widget>(ui::Kind::Node, "windows");
    messages = r.add<ui::Widget>(ui::Kind::Node, "messages");
    messages->set_role(ui::Role::Messages);

    build_core_panels(*this);
    build_news_panels(*this);
    build_bank_panels(*this);
    build_business_panels(*this);
    build_person_panels(*this);
    build_positions_panel(*this);
    build_rate_panel(*this);
    build_save_panels(*this);
    build_guides(*this);
    build_life_panels(*this);
    build_link_notice(*this);
    build_access(*this);
    if constexpr (NESTEGG_CONSOLE_NAMES) register_console(*this);
    // The way back to the title screen comes last in the menu.
    if (ui::Widget* exit = main_menu->find("name_menu_btn_node")) main_menu->move_child_to_end(exit);
    // The console reads each label the binder fills by its own name; a name
    // some other object also uses still means the binder's label.
    if constexpr (NESTEGG_CONSOLE_NAMES) {
        for (const auto& b : Language_scene_contr::bindings()) {
            // The name is copied into the closure and looked up at each call, so labels bound
            // later are found. With several labels of one name the first is given; with none,
            // null.
            registry().widget_fn("Language_scene_contr", b.label, [this, name = std::string(b.label)]() -> ui::Widget* {
                auto it = lang.labels.find(name);
                return it == lang.labels.end() || it->second.empty() ? nullptr : it->second.front();
            });
        }
    }

    scaler.Start(*sv.prefs);
    start_switch();

    // First-frame steps in a fixed order, then the every-frame refreshes.
    add_steps([this] { lang.FirstFrame(); }, nullptr);
    // The first argument runs once, on the first frame, the second on every frame; nullptr stands
    // for a step that is not needed.
    add_steps([this] { help_txt.Start(); }, nullptr);
    add_steps([this] {
        for (auto& t : trade_captions) t->Start();
    }, nullptr);
    add_steps([this] { logic.FirstFrame(); }, [this] {
        // Logic::Update, with the lines of closed panels put off.
        logic.CashUpdate();
        coin_figures();
        amount_figures();
        logic.ChosenAssetUpdate();
    });
    add_steps([this] { date.FirstFrame(); }, [this] { date.Update(); });
    add_steps([this] { news.Start(); }, nullptr);
    add_steps([this] { bank.Start(); }, [this] {
        bank_figures();
        bank.Bound_Sliders();
    });
    add_steps([this] { bus.Start(); }, nullptr);
    add_steps([this] { bus_table.Start(); }, nullptr);
    add_steps([this] { pers.Start(); }, nullptr);
    add_steps([this] { audio.Start(); }, nullptr);
    // A new game is saved as it starts, in the form of a month's save, so
    // that closing the page or the program before its first month keeps it.
    save_at_start = Start_scene_contoler::mon == 0;
    // This is queued after the first-frame steps of the game objects, so the save and the month's
    // snapshot include what those steps set. A continued game takes the snapshot without saving.
    add_steps([this] {
        if (save_at_start) save.Save();
        note_month_start();
    }, [this] {
        // Year and month make one number, so a single comparison notices a new month: month 12 of
        // 2020 gives 24252, month 1 of 2021 gives 24253. The year is widened first so that the
        // product cannot overflow an int.
        if (static_cast<int64_t>(date.year) * 12 + date.mon != month_start_key_) note_month_start();
    });
    add_steps(nullptr, [this] { rate.Update(); });
    add_steps([this] { life.Start(*this, Start_scene_contoler::mon == 1); }, [this] { life.Update(*this); });
    add_steps(nullptr, [this] {
        for (auto& g : guides) g();
    });
}

GameplayScreen::~GameplayScreen() = default;

void GameplayScreen::start_switch() {
    // A continued game learns from its load whether it shares a market.
    wire_streams();
    start.Awake();
    // The pointers are dealt again because the load inside Awake may have changed what the streams
    // hand out; the first deal gives the objects a source while Awake runs.
    wire_streams();
}

std::string GameplayScreen::project(const char* key, const std::string& arg) {
    const int lang = language();
    // The cache holds one language, so a change of language empties it before the lookup.
    if (lang != project_language_) {
        project_texts_.clear();
        project_language_ = lang;
    }
    auto it = project_texts_.find(std::string_view(key));
    if (it == project_texts_.end()) {
        auto t = std::make_unique<ProjectText>();
        t->key = key;
        t->text = ne::project_text_in(lang, key);
        t->arg_at = t->text.find("{0}");
        // The map's key is a view into the heap-held entry, not into the caller's text, which may
        // not last. It must be taken before the move, which leaves t empty.
        const std::string_view view = t->key;
        it = project_texts_.emplace(view, std::move(t)).first;
    }
    const ProjectText& t = *it->second;
    if (t.arg_at == std::string::npos) return t.text;
    std::string out;
    // The marker {0} is three characters: "Save {0}!" has 9, and with "A" the result "Save A!" has
    // 9 - 3 + 1 = 7. Only the first marker is replaced.
    out.reserve(t.text.size() - 3 + arg.size());
    out.append(t.text, 0, t.arg_at).append(arg).append(t.text, t.arg_at + 3, std::string::npos);
    return out;
}

int GameplayScreen::language() {
    const ne::Prefs* prefs = app().services().prefs.get();
    return prefs != nullptr ? language_index(*prefs) : 0;
}

std::string GameplayScreen::project(const char* key, std::vector<ne::Wording::Mark> marks) {
    return ne::project_text(app().services().prefs.get(), ne::Wording::of(key, std::move(marks)));
}

void GameplayScreen::note_month_start() {
    month_start_key_ = static_cast<int64_t>(date.year) * 12 + date.mon;
    // Without keep_month_start no snapshot is taken, and month_changed then answers true.
    if (keep_month_start) take_record_values(save_refs(), month_start_);
    month_start_closed_business_ = !bus.business_open;
    month_start_choice_ = BusinessChoice::of(bus);
}

GameplayScreen::BusinessChoice GameplayScreen::BusinessChoice::of(const Business& b) {
    // The values are matched by position to the members of BusinessChoice, and put must write back
    // the same seven.
    return {b._invest, b.max_rev, b.max_los, b.stability, b.max_rev_percent, b.max_los_percent, b.sign_choose};
}

void GameplayScreen::BusinessChoice::put(Business& b) const {
    b._invest = invest;
    b.max_rev = max_rev;
    b.max_los = max_los;
    b.stability = stability;
    b.max_rev_percent = rev_percent;
    b.max_los_percent = los_percent;
    b.sign_choose = sign;
}

bool GameplayScreen::month_changed() {
    if (!keep_month_start) return true;
    if (same_record(save_refs(), month_start_)) return false;
    // With the business closed now and at the month's start, the difference may be just a choice
    // made in the opening window. If it was open at either time, the difference counts.
    if (bus.business_open || !month_start_closed_business_) return true;
    const BusinessChoice now = BusinessChoice::of(bus);
    // The month's first choice is put in place for a second comparison, then the current one is
    // restored before returning. If _invest alone went from 0 to 500, the second comparison
    // matches and the month counts as unchanged.
    month_start_choice_.put(bus);
    const bool same = same_record(save_refs(), month_start_);
    now.put(bus);
    return !same;
}

std::string GameplayScreen::state_json() { return gameplay_state_json(*this); }

std::unique_ptr<ne::Screen> make_gameplay_screen(ne::App& app) { return std::make_unique<GameplayScreen>(app); }
