#pragma once
// What the reset of a reused game screen keeps: copies of the screen's
// objects, the record of its widgets, and the screens kept beside it (one in
// another language, the title). Shared by the reset and the screens it serves.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "lang/text_manager.h"
#include "menu/start_scene_contoler.h"
#include "platform/ui.h"
#include "screens/gameplay.h"
#include "headless/gameplay_reset.h"
#include "screens/title.h"

// Copies of everything on the game screen that play may change.
struct GameplayReset::Built {
    explicit Built(GameplayScreen& g)
        : logic(g.logic), start(g.start), pers(g.pers), date(g.date), load(g.load), graph(g.graph), sell(g.sell),
          bus(g.bus), bus_table(g.bus_table), bank(g.bank), news(g.news), closing_news(g.closing_news), save(g.save),
          lang(g.lang), help_txt(g.help_txt), rate(g.rate), rate_txt(g.rate_txt), pers_table(g.pers_table),
          audio(g.audio), music(g.music), sound(g.sound), life(g.life), texts_file(Text_manager::filename) {
        for (auto& t : g.trade_captions) trade_captions.push_back(*t);
        lang_labels = std::move(lang.labels);
        lang.labels.clear();
        lang_bound = std::move(lang.bound);
        lang.bound.clear();
    }
    void restore(GameplayScreen& g) const {
        g.logic = logic;
        g.start = start;
        g.pers = pers;
        g.date = date;
        g.load = load;
        g.graph = graph;
        g.sell = sell;
        g.bus = bus;
        g.bus_table = bus_table;
        g.bank = bank;
        g.news = news;
        g.closing_news = closing_news;
        g.save = save;
        // The binder's labels mostly stay as built: kept, not copied again.
        auto labels = std::move(g.lang.labels);
        auto bound = std::move(g.lang.bound);
        g.lang = lang;
        if (labels == lang_labels) g.lang.labels = std::move(labels);
        else g.lang.labels = lang_labels;
        if (bound == lang_bound) g.lang.bound = std::move(bound);
        else g.lang.bound = lang_bound;
        g.help_txt = help_txt;
        g.rate = rate;
        g.rate_txt = rate_txt;
        g.pers_table = pers_table;
        g.audio = audio;
        g.music = music;
        g.sound = sound;
        g.life = life;
        for (size_t i = 0; i < trade_captions.size() && i < g.trade_captions.size(); ++i)
            *g.trade_captions[i] = trade_captions[i];
        // The language file its construction read last, as a new screen leaves it.
        Text_manager::filename = texts_file;
    }
    Logic logic;
    Start_scene_contoler start;
    Person pers;
    Date date;
    Load_Game load;
    GraphSet graph;
    SellButtons sell;
    Business bus;
    business_table_open bus_table;
    Banking bank;
    news_display news;
    Closing_news closing_news;
    Save_game save;
    Language_scene_contr lang;  // without its labels, kept apart
    Language_scene_contr::Label_map lang_labels;
    std::vector<std::vector<ui::Label*>> lang_bound;
    help help_txt;
    Rate_game_offer rate;
    Rate_offer_txt rate_txt;
    Person_table_control pers_table;
    gameplay_audio_control audio;
    ne::AudioSource music, sound;
    Life_record life;
    std::string texts_file;
    std::vector<Sell_btn_translate> trade_captions;
};

// What code may change on a widget of the layout.
struct GameplayReset::Widget_rec {
    ui::Widget* w = nullptr;
    // A label the binder fills in every game's first frame, whatever it then
    // says: its text is left for the binder to write, not put back first.
    bool bound = false;
    bool shown = true;
    std::string title;
    std::string access_name;
    float y_offset = 0;
    ui::Role role = ui::Role::None;
    float width = 0, height = 0;
    bool same_line = false, enter_key = false, announce = false;
    std::string text;
    ui::Color color = ui::Color::Black;
    float min = 0, max = 0, value = 0;
    bool on = false;
    std::vector<std::string> options;
    int choice = 0;
    ui::Icon icon = ui::Icon::None;
    std::map<std::string, std::vector<ui::ChartPoint>> chart;
    std::vector<ui::ChartMark> marks;
    std::vector<std::string> mark_names;
    int years_from = 0;
};

// The members of a kept screen and its record, for one language.
struct GameplayReset::Spare {
    int language = 0;
    GameplayScreen* game = nullptr;
    uint64_t game_built = 0;
    std::unique_ptr<Built> built;
    std::unique_ptr<ne::Screen> kept;
    Record rec;
};

// A title screen as built, what its construction read, and its objects.
struct GameplayReset::Title {
    struct Read {
        int language = 0;
        bool planshet = false, language_stored = false;
        float music = 0, sound = 0;
        int32_t start_money = 0, age_limit = 0;
        Platform_setter::Platforms platform{};
        std::string data_dir;
        bool operator==(const Read&) const = default;
    };
    static Read read(const ne::Services& sv) {
        return {language_index(*sv.prefs), sv.prefs->HasKey("planshet"), stored_language(*sv.prefs).has_value(),
                stored_volume(*sv.prefs, kMusicVolumeKey), stored_volume(*sv.prefs, kSoundVolumeKey),
                Start_scene_contoler::_start_money, Start_scene_contoler::_age_limit, Platform_setter::platform,
                sv.data_dir};
    }
    struct Objects {
        explicit Objects(TitleScreen& t)
            : start(t.start), lang(t.lang), new_game(t.new_game), music_slider(t.music_slider),
              sound_slider(t.sound_slider), audio(t.audio), scaler(t.scaler), banner(t.banner), music(t.music),
              buttons(t.buttons), past(t.past), ref_width(t.ref_width), ref_height(t.ref_height) {}
        void restore(TitleScreen& t) const {
            t.start = start;
            t.lang = lang;
            t.new_game = new_game;
            t.music_slider = music_slider;
            t.sound_slider = sound_slider;
            t.audio = audio;
            t.scaler = scaler;
            t.banner = banner;
            t.music = music;
            t.buttons = buttons;
            t.past = past;
            t.ref_width = ref_width;
            t.ref_height = ref_height;
        }
        Start_scene_contoler start;
        Start_scene_lang lang;
        new_game_start_msg new_game;
        OptionSliders music_slider, sound_slider;
        start_scene_audio audio;
        Res_scaler scaler;
        Game_banner banner;
        ne::AudioSource music, buttons;
        PastGames past;
        float ref_width, ref_height;
    };
    TitleScreen* screen = nullptr;
    uint64_t built = 0;
    std::unique_ptr<ne::Screen> kept;
    Read as_read;
    std::unique_ptr<Objects> objects;
    Record rec;
};
