// The title screen: language, volumes, tablet layout, new game and continue,
// the web build's differences and the store links, driven through the console.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <set>
#include <sys/stat.h>
#include <unistd.h>
#include <string>

#include "game_fixture.h"
#include "lang/start_scene_lang.h"
#include "menu/audio_controls.h"
#include "menu/start_scene_contoler.h"
#include "platform/fs.h"
#include "platform/resources.h"
#include "platform/xml.h"
#include "screens/title.h"

namespace {

// What a language file says for a key (the last element of that name wins).
std::string file_text(const std::string& code, const std::string& key) {
    // Each match overwrites the one before, which is how the last element wins. A missing file, a
    // missing key and an element without the attribute all give an empty string, so callers that
    // need a real text must check for that.
    auto text = ne::text_resource("Lang/" + code);
    std::string out;
    if (text)
        ne::xml_visit(*text, [&](std::string_view el, std::optional<std::string_view> name) {
            if (el == key) out = name ? std::string(*name) : std::string();
        });
    return out;
}

// A text as the console answers it: line breaks written as \n.
std::string console_form(const std::string& s) {
    // Only line feeds and carriage returns are replaced: a text of "a", a line feed and "b"
    // becomes the four characters a, \, n, b. Everything else, UTF-8 bytes included, passes
    // through as it is.
    std::string out;
    for (char c : s) {
        if (c == '\n') out += "\\n";
        else if (c == '\r') out += "\\r";
        else out.push_back(c);
    }
    return out;
}

// A complete set of addresses. The app's page is the only one made of two parts: application_id is
// appended to store_app_page.
const char* const kFullLinks = R"({"store_app_page": "https://store.example/app?id=",
    "application_id": "org.nestegg.game", "developer_page": "https://store.example/dev",
    "other_game_page": "https://store.example/other", "second_game_page": "https://store.example/second"})";

// Adds short cuts for the title screen to the shared fixture. Settings and save file are written
// into the fixture's data directory, and a test that changes settings, stored values or the
// platform must call reopen() for the screen to take them up.
class TitleTest : public GameFixture {
protected:
    ne::Prefs& prefs() { return *app.services().prefs; }
    // Fetches the current screen on each call. A reference kept from before reopen() or start()
    // belongs to the earlier screen, so ask again after either.
    TitleScreen& title() {
        auto* t = dynamic_cast<TitleScreen*>(app.screen());
        EXPECT_NE(t, nullptr);
        return *t;
    }
    // The title screen built afresh with what is stored now, after its first frame.
    TitleScreen& reopen() {
        // The frame matters: some of the screen's state, such as the web build's menu changes, is
        // only in place once the first frame has run.
        app.start("title");
        app.frame();
        return title();
    }
    void settings(const std::string& json) { ASSERT_TRUE(ne::write_file_atomic(dir + "/settings.json", json)); }
    std::vector<std::string>& opened() {
        // The cast is unchecked and relies on the fixture having installed the recording opener.
        // The list is returned by reference so that tests can clear it between steps.
        return static_cast<ne::RecordingLinkOpener&>(*app.services().links).opened;
    }
    // The tests here need the file only to exist. They stop at the requested switch to the game
    // and do not run the frame that would load it.
    void save_file() { ASSERT_TRUE(ne::write_file_atomic(dir + "/Save.txt", "1\n")); }
};

// With nothing stored, English is shown behind the chooser and both volumes are full.
TEST_F(TitleTest, FirstStartAsksForTheLanguageAndUsesDefaults) {
    EXPECT_EQ(run("shown Start_scene_contoler.Select_lang"), "true");
    EXPECT_EQ(run("get Start_scene_contoler.music_volume"), "1");
    EXPECT_EQ(run("get Start_scene_contoler.sound_volume"), "1");
    EXPECT_EQ(run("value OptionSliders.Music_slider"), "1");
    EXPECT_EQ(run("value OptionSliders.Sound_slider"), "1");
    EXPECT_EQ(run("value Start_scene_lang.planshet_toggle"), "false");
    EXPECT_EQ(run("get Start_scene_lang.filename"), "Lang/EN");
    EXPECT_EQ(run("text Start_scene_lang.NewGame"), file_text("EN", "NewGame"));
    // The order is part of the stored format: a language's position in this list is the number
    // kept under "Language".
    EXPECT_EQ(run("get Start_scene_lang.Lang"), "[EN,rus,ukr,DE,GE,TU,PL,FR,ES,PT,ID,IT,UZ]");
    // Showing the English default must not store it, or the chooser would not come back on the
    // next start for a player who has not picked yet.
    EXPECT_FALSE(prefs().HasKey("Language"));
}

TEST_F(TitleTest, EveryTitleKeyFillsItsLabels) {
    std::set<std::string> labels;
    // Russian and English again: a title reads a file it read before from
    // what it found in it the first time.
    for (const char* code : {"EN", "rus", "EN", "rus", "GE"}) {
        SCOPED_TRACE(code);
        // Turns the code into its stored index: 0 for EN, 1 for rus and 4 for GE, the only other
        // code in the list. The comparison goes through std::string because comparing two char
        // pointers would compare addresses.
        prefs().SetInt("Language", code == std::string("EN") ? 0 : code == std::string("rus") ? 1 : 4);
        TitleScreen& t = reopen();
        // One key can fill several labels. Each label carries its name and a pointer to the member
        // that holds it, so the widget can be checked directly and again through the console under
        // the same name.
        for (const auto& k : Start_scene_lang::keys()) {
            std::string want = file_text(code, k.key);
            EXPECT_FALSE(want.empty()) << k.key;
            for (const auto& [name, field] : k.labels) {
                labels.insert(name);
                // A label that the layout does not provide stops the test here, before the pointer
                // is used.
                ASSERT_NE(t.lang.*field, nullptr) << name << " is not in the layout";
                EXPECT_EQ((t.lang.*field)->text(), want) << name;
                // The console reads the same label by its name.
                std::string key = std::string("Start_scene_lang.") + name;
                EXPECT_EQ(run("text " + key), console_form(want)) << name;
                EXPECT_EQ(run("color " + key), "black") << name;
                EXPECT_EQ(run("shown " + key), (t.lang.*field)->shown() ? "true" : "false") << name;
            }
        }
    }
    // Names are gathered in a set, so the five passes over the languages count each label once.
    EXPECT_EQ(labels.size(), 33u);
    // The five close controls share one text.
    EXPECT_EQ(run("text Start_scene_lang.auth_close"), run("text Start_scene_lang.close_no_saves"));
    // GE was the last code of the loop, so the screen still shows the Georgian file here.
    EXPECT_EQ(run("text Start_scene_lang.geo_translation"), file_text("GE", "geo_text"));
}

// Ties three things together for each language: the console operation, the index it stores and the
// file that is read. The labels must change at once, without reopening the screen.
TEST_F(TitleTest, EachLanguageControlStoresItsIndexReloadsAndClosesTheChooser) {
    const struct {
        const char* op;
        int index;
        const char* code;
    } cases[] = {
        {"English", 0, "EN"}, {"Russian", 1, "rus"},  {"Ukranian", 2, "ukr"},    {"Deutsch", 3, "DE"},
        {"Georgian", 4, "GE"}, {"Turkish", 5, "TU"},  {"Polish", 6, "PL"},       {"French", 7, "FR"},
        {"Spanish", 8, "ES"},  {"Potugese", 9, "PT"}, {"Indonesian", 10, "ID"},  {"Italian", 11, "IT"},
        {"Uzbek", 12, "UZ"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.op);
        // The case before has closed the chooser, so it is opened again; otherwise the check that
        // it closes would pass without anything happening.
        run("show Start_scene_contoler.Select_lang");
        EXPECT_EQ(run(std::string("call Start_scene_lang.") + c.op), "ok");
        EXPECT_EQ(prefs().GetInt("Language"), c.index);
        EXPECT_EQ(run("get Start_scene_lang.filename"), std::string("Lang/") + c.code);
        EXPECT_EQ(run("text Start_scene_lang.Continue"), file_text(c.code, "Continue"));
        EXPECT_EQ(run("shown Start_scene_contoler.Select_lang"), "false");
    }
    // The controls in the chooser do the same.
    title().start.Select_lang->find_as<ui::Button>("geo_lang_btn")->Click();
    // The loop ended with 12 stored, so a 4 can only come from this click.
    EXPECT_EQ(prefs().GetInt("Language"), 4);
    EXPECT_EQ(run("text Start_scene_lang.NewGame"), file_text("GE", "NewGame"));
}

// Only a whole number from 0 to 12 counts as a choice. 99 and -1 lie outside the list, and a text
// "1" or a float 1.0 has the wrong type even though it looks like Russian's index. The last case,
// 12, is the highest index that is accepted.
TEST_F(TitleTest, AStoredLanguageThatNamesNoneReadsEnglishAndAsksAgain) {
    const struct {
        std::function<void(ne::Prefs&)> store;
        bool chooser;
        const char* file;
    } cases[] = {
        {[](ne::Prefs& p) { p.SetInt("Language", 99); }, true, "Lang/EN"},
        {[](ne::Prefs& p) { p.SetInt("Language", -1); }, true, "Lang/EN"},
        {[](ne::Prefs& p) { p.SetString("Language", "1"); }, true, "Lang/EN"},
        {[](ne::Prefs& p) { p.SetFloat("Language", 1.0f); }, true, "Lang/EN"},
        {[](ne::Prefs& p) { p.SetInt("Language", 12); }, false, "Lang/UZ"},
    };
    for (const auto& c : cases) {
        // Each case writes the same key, replacing both the value and the type left by the one
        // before.
        c.store(prefs());
        reopen();
        EXPECT_EQ(run("shown Start_scene_contoler.Select_lang"), c.chooser ? "true" : "false") << c.file;
        EXPECT_EQ(run("get Start_scene_lang.filename"), c.file);
    }
}

// Finite values and negative infinity are limited to 0 to 1, so -3 gives 0 and 7 gives 1. NaN has
// no nearest end and falls back to the default of 1, as do a missing key and a value of another
// type.
TEST_F(TitleTest, StoredVolumesAreBroughtIntoRange) {
    const struct {
        std::function<void(ne::Prefs&)> store;
        const char* volume;
    } cases[] = {
        {[](ne::Prefs& p) { p.DeleteKey("MusicVolume"); }, "1"},
        {[](ne::Prefs& p) { p.SetFloat("MusicVolume", 0.25f); }, "0.25"},
        {[](ne::Prefs& p) { p.SetFloat("MusicVolume", -3.0f); }, "0"},
        {[](ne::Prefs& p) { p.SetFloat("MusicVolume", 7.0f); }, "1"},
        {[](ne::Prefs& p) { p.SetFloat("MusicVolume", NAN); }, "1"},
        {[](ne::Prefs& p) { p.SetFloat("MusicVolume", -INFINITY); }, "0"},
        {[](ne::Prefs& p) { p.SetInt("MusicVolume", 0); }, "1"},  // not a float: absent
    };
    for (const auto& c : cases) {
        c.store(prefs());
        reopen();
        run("frame");
        // The same volume must show up in three places: the controller's field, the slider and the
        // audio source.
        EXPECT_EQ(run("get Start_scene_contoler.music_volume"), c.volume);
        EXPECT_EQ(run("value OptionSliders.Music_slider"), c.volume);
        EXPECT_EQ(run("get start_scene_audio.music"), c.volume);
        // Only the music key was changed, so the button sounds must stay at full volume.
        EXPECT_EQ(run("get start_scene_audio.buttons"), "1");
    }
}

TEST_F(TitleTest, MovingASliderIsStoredAndHeardOnTheNextFrame) {
    EXPECT_EQ(run("slide OptionSliders.Music_slider 0.5"), "ok");
    EXPECT_EQ(run("slide OptionSliders.Sound_slider 0.25"), "ok");
    // The store is written as soon as the slider moves. Both test values are exact in binary,
    // which lets the floats be compared with plain equality.
    EXPECT_EQ(prefs().GetFloat("MusicVolume"), 0.5f);
    EXPECT_EQ(prefs().GetFloat("SoundVolume"), 0.25f);
    // No frame has run since the slider moved, so the source still plays at the old volume; the
    // frame below brings it up to date.
    EXPECT_EQ(run("get start_scene_audio.music"), "1");
    run("frame");
    EXPECT_EQ(run("get start_scene_audio.music"), "0.5");
    EXPECT_EQ(run("get start_scene_audio.buttons"), "0.25");
    // The game screen sets its sources once, from the store.
    start();
    EXPECT_EQ(run("get gameplay_audio_control.music"), "0.5");
    EXPECT_EQ(run("get gameplay_audio_control.sound"), "0.25");
}

// Needs no app: the slider and the controller are linked by hand. The two volumes differ from each
// other and from 1, so a mix-up would show. A slider with neither name ends at 1 instead of taking
// one of the volumes.
TEST(OptionSlidersTest, TheSliderNameChoosesTheVolume) {
    Start_scene_contoler c;
    c.music_volume = 0.2f;
    c.sound_volume = 0.7f;
    for (auto [name, want] : {std::pair{"Music_slider", 0.2f}, {"Sound_slider", 0.7f}, {"Volume_slider", 1.0f}}) {
        ui::Slider s(name, 0, 1, false);
        OptionSliders o;
        o.slider = &s;
        o.start = &c;
        o.Start();
        EXPECT_EQ(s.value(), want) << name;
    }
}

// Follows the chosen difficulty from the static fields of the title screen into the game's start
// values and from there into the running game's money and age limit.
TEST_F(TitleTest, EachDifficultyStartsItsGame) {
    const struct {
        const char* op;
        int money, age;
    } cases[] = {{"Easy_Start", 30000, 65}, {"Normal", 10000, 50}, {"Hard", 0, 40}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.op);
        // Set to the value Continue uses, so that the 0 below proves that choosing a difficulty
        // resets it to a new game.
        Start_scene_contoler::mon = 1;
        GameplayScreen& g = start(c.op);
        EXPECT_EQ(Start_scene_contoler::mon, 0);
        EXPECT_EQ(Start_scene_contoler::_start_money, c.money);
        EXPECT_EQ(Start_scene_contoler::_age_limit, c.age);
        EXPECT_EQ(g.start.start_money, c.money);
        EXPECT_EQ(g.start.age_limit, c.age);
        EXPECT_EQ(g.logic.gold, c.money);
        EXPECT_EQ(g.logic.limit_age, c.age);
        // Back to the title screen, which keeps the choice.
        EXPECT_EQ(run("call Start_scene_contoler.Goto_Menu"), "ok");
        // Goto_Menu only asks for the switch; the screen changes when the next frame runs.
        run("frame");
        EXPECT_EQ(run("screen"), "title");
        // The choice lives in static fields, so it outlasts the screen that set it.
        EXPECT_EQ(run("get Start_scene_contoler.start_money"), std::to_string(c.money));
    }
}

// Continue without a save shows a message, leaves mon at 0 and requests no switch. With a save it
// sets mon to 1, which tells the game screen to load, and requests the switch.
TEST_F(TitleTest, ContinueNeedsASaveFile) {
    Start_scene_contoler::mon = 0;
    // The console answers "ok" because the operation ran; the refusal shows only in the message
    // and in the untouched state.
    EXPECT_EQ(run("call Start_scene_contoler.Continue"), "ok");
    EXPECT_EQ(run("shown Start_scene_contoler.no_saves"), "true");
    EXPECT_EQ(Start_scene_contoler::mon, 0);
    // A switch requested by mistake would be carried out by this frame and show up in the screen's
    // name.
    run("frame");
    EXPECT_EQ(run("screen"), "title");
    // A web record means nothing to the phone build.
    prefs().SetString("Save_string", "{}");
    run("call Start_scene_contoler.Continue");
    // An empty name means that no switch has been requested.
    EXPECT_EQ(app.pending_switch(), "");

    save_file();
    run("call Start_scene_contoler.Continue");
    // Both are read before any frame runs, while the switch is still pending.
    EXPECT_EQ(Start_scene_contoler::mon, 1);
    EXPECT_EQ(app.pending_switch(), "gameplay");
}

// On the web the save is the text stored under "Save_string". Continue accepts it only if it is a
// text, and starting any difficulty deletes it, so the old game cannot be continued afterwards.
TEST_F(TitleTest, TheWebBuildKeepsItsSaveInTheStore) {
    Platform_setter::platform = Platform_setter::Platforms::web;
    // Built again after the platform has changed, so that the whole screen belongs to the web
    // build.
    reopen();
    save_file();  // a file is not the web build's save
    Start_scene_contoler::mon = 0;
    run("call Start_scene_contoler.Continue");
    EXPECT_EQ(run("shown Start_scene_contoler.no_saves"), "true");
    EXPECT_EQ(Start_scene_contoler::mon, 0);
    prefs().SetInt("Save_string", 5);  // not a text: no save
    run("call Start_scene_contoler.Continue");
    EXPECT_EQ(Start_scene_contoler::mon, 0);
    prefs().SetString("Save_string", "{}");
    run("call Start_scene_contoler.Continue");
    EXPECT_EQ(Start_scene_contoler::mon, 1);

    for (const char* op : {"Easy_Start", "Normal", "Hard"}) {
        // The difficulty before has deleted the record, so it is put back for each one; otherwise
        // the check for its absence would prove nothing.
        prefs().SetString("Save_string", "{}");
        run(std::string("call Start_scene_contoler.") + op);
        EXPECT_FALSE(prefs().HasKey("Save_string")) << op;
        EXPECT_EQ(app.pending_switch(), "gameplay");
    }
    EXPECT_TRUE(ne::file_exists(dir + "/Save.txt"));  // the web build leaves files alone
    // The record is gone and the file still does not count, so Continue refuses again and mon
    // keeps the 0 set by the difficulty.
    run("call Start_scene_contoler.Continue");
    EXPECT_EQ(Start_scene_contoler::mon, 0);
}

TEST_F(TitleTest, TheWebBuildChangesTheMenuOnItsFirstFrame) {
    // Every address is present, so a hidden control below is hidden because of the platform and
    // not for want of a page.
    settings(kFullLinks);
    struct Seen {
        float menu_y;
        std::map<std::string, bool> shown;
    };
    // Builds the screen for the current platform and collects the menu's position and the
    // visibility of each control, so both builds can be compared as whole maps.
    auto look = [&] {
        TitleScreen& t = reopen();
        Seen s{t.start.menu_cont->y_offset(), {}};
        for (const char* w : {"game_banner", "more_games_btn", "rate_game_btn", "quit_btn", "rus_lang_btn",
                              "ukr_lang_btn", "geo_lang_btn", "header"})
            s.shown[w] = run(std::string("shown Start_scene_contoler.") + w) == "true";
        return s;
    };
    Seen phone = look();
    // The native layout shows the game's name as a heading; the web build shows it on its first frame.
    EXPECT_EQ(phone.menu_y, 0.0f);
    EXPECT_EQ(phone.shown, (std::map<std::string, bool>{{"game_banner", true}, {"more_games_btn", false},
                                                       {"rate_game_btn", true}, {"quit_btn", true},
                                                       {"rus_lang_btn", true}, {"ukr_lang_btn", true},
                                                       {"geo_lang_btn", true}, {"header", true}}));
    Platform_setter::platform = Platform_setter::Platforms::web;
    Seen web = look();
    // The menu container moves by one unit on the web, while the phone build leaves it at 0.
    EXPECT_EQ(web.menu_y, -1.0f);
    // The banner, the rating control, quit and three language controls go away and the more-games
    // control appears; the heading stays in both builds.
    EXPECT_EQ(web.shown, (std::map<std::string, bool>{{"game_banner", false}, {"more_games_btn", true},
                                                     {"rate_game_btn", false}, {"quit_btn", false},
                                                     {"rus_lang_btn", false}, {"ukr_lang_btn", false},
                                                     {"geo_lang_btn", false}, {"header", true}}));
    // A hidden language is still read when it is stored.
    prefs().SetInt("Language", 2);
    reopen();
    EXPECT_EQ(run("get Start_scene_lang.filename"), "Lang/ukr");
}

// The new game control leads straight to the difficulties when no save file exists. With one it
// shows the warning first, and the difficulties open only from the warning's go-on control.
TEST_F(TitleTest, NewGameWarnsAboutAnExistingSaveFile) {
    TitleScreen& t = title();
    ui::Button* new_game = t.new_game.mybutton;
    ASSERT_NE(new_game, nullptr);
    ASSERT_EQ(new_game->name(), "new_game_btn");
    new_game->Click();
    EXPECT_EQ(run("shown new_game_start_msg.difficulty_table"), "true");
    EXPECT_EQ(run("shown new_game_start_msg.saves_message"), "false");
    // Closed by hand so that the second click starts from a clean state and the check for a hidden
    // table means something.
    run("hide new_game_start_msg.difficulty_table");

    save_file();
    new_game->Click();
    EXPECT_EQ(run("shown new_game_start_msg.saves_message"), "true");
    EXPECT_EQ(run("shown new_game_start_msg.difficulty_table"), "false");
    // Its close control only closes it; its go-on control opens the difficulties.
    t.saves_message->find_as<ui::Button>("saves_message_close")->Click();
    EXPECT_EQ(run("shown new_game_start_msg.saves_message"), "false");
    EXPECT_EQ(run("shown new_game_start_msg.difficulty_table"), "false");
    // Opens the warning again through the same handler the button uses, this time by way of the
    // console.
    EXPECT_EQ(run("call new_game_start_msg.Click"), "ok");
    t.saves_message->find_as<ui::Button>("start_game")->Click();
    EXPECT_EQ(run("shown new_game_start_msg.saves_message"), "false");
    EXPECT_EQ(run("shown new_game_start_msg.difficulty_table"), "true");
    EXPECT_EQ(run("get new_game_start_msg.path"), dir + "/Save.txt");
    EXPECT_TRUE(ne::file_exists(dir + "/Save.txt"));  // nothing deletes it here

    // The web build looks for the file too, as its only test.
    Platform_setter::platform = Platform_setter::Platforms::web;
    reopen();
    run("call new_game_start_msg.Click");
    // The save file from above is still there. Unlike Continue, which looks into the store on the
    // web, this warning depends on the file alone.
    EXPECT_EQ(run("shown new_game_start_msg.saves_message"), "true");
}

TEST_F(TitleTest, TheTabletLayoutShowsOnTheNextScreen) {
    EXPECT_EQ(run("call Start_scene_contoler.Set_planshet true"), "ok");
    // Turning the layout on stores this text; turning it off deletes the key instead of writing
    // another value.
    EXPECT_EQ(prefs().GetString("planshet"), "OK");
    EXPECT_EQ(run("get Res_scaler.ref_width"), "1280");  // this screen stays as it is
    start();
    // The game screen is built after the setting was stored, so it already uses the tablet size of
    // 800 by 600.
    EXPECT_EQ(run("get Res_scaler.ref_width"), "800");
    EXPECT_EQ(run("get Res_scaler.ref_height"), "600");
    run("call Start_scene_contoler.Goto_Menu");
    run("frame 2");
    EXPECT_EQ(run("value Start_scene_lang.planshet_toggle"), "true");
    EXPECT_EQ(run("get Res_scaler.ref_width"), "800");
    // The toggle turns it off again; only the key's presence counts.
    title().lang.planshet_toggle->set_on(false);
    EXPECT_FALSE(prefs().HasKey("planshet"));
    // Even a number 0 turns the layout on, because neither the value nor its type is looked at.
    prefs().SetInt("planshet", 0);
    reopen();
    EXPECT_EQ(run("value Start_scene_lang.planshet_toggle"), "true");
    EXPECT_EQ(run("get Res_scaler.ref_width"), "800");
}

// Each operation adds one address to the list, so the expected list follows the order of the
// calls. The developer page appears twice because Dev_page and More_games both open it, and the
// app's page appears again for the click on the button itself.
TEST_F(TitleTest, StoreLinksOpenTheirPages) {
    settings(kFullLinks);
    TitleScreen& t = reopen();
    for (const char* w : {"rate_game_btn", "game_banner", "dev_page_btn", "other_game_btn"})
        EXPECT_EQ(run(std::string("shown Start_scene_contoler.") + w), "true") << w;
    run("call Start_scene_contoler.RateUs");
    run("call Start_scene_contoler.Dev_page");
    run("call Start_scene_contoler.More_games");
    run("call Start_scene_contoler.Other_game");
    run("call Game_banner.Download");
    t.start.rate_game_btn->find_as<ui::Button>("rate_game_btn")->Click();
    EXPECT_EQ(opened(), (std::vector<std::string>{
                            "https://store.example/app?id=org.nestegg.game", "https://store.example/dev",
                            "https://store.example/dev", "https://store.example/other",
                            "https://store.example/second", "https://store.example/app?id=org.nestegg.game"}));
    EXPECT_TRUE(prefs().all().count("rate") == 0);  // only the prompt's own control stores it

    // The game screen's rate control opens the same page.
    opened().clear();
    // The address is cleared from the list first, so the single entry expected below must come
    // from the game screen.
    start();
    EXPECT_EQ(run("shown Logic.rate_us"), "true");
    run("call Logic.RateUs");
    EXPECT_EQ(opened(), (std::vector<std::string>{"https://store.example/app?id=org.nestegg.game"}));
}

// A control is hidden when its address is absent, empty or incomplete, as with a store page that
// has no application_id. Those cases are silent. A file that is not valid JSON, is not an object
// or holds a value of the wrong type gives one warning.
TEST_F(TitleTest, ControlsWithoutAnAddressAreHidden) {
    const struct {
        const char* json;  // nullptr: no settings file
        bool warned;
    } cases[] = {
        {nullptr, false},
        {"{}", false},
        {R"({"store_app_page": "https://store.example/app?id=", "developer_page": ""})", false},
        {"{not json", true},
        {"[\"https://store.example/dev\"]", true},
        {R"({"developer_page": 5, "other_game_page": "https://store.example/other"})", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json ? c.json : "(no file)");
        (void)std::remove((dir + "/settings.json").c_str());
        if (c.json) settings(c.json);
        // Logging is turned on only around the reopening, which reads the settings, so that stderr
        // holds just the warnings this causes.
        ne::set_log_quiet(false);
        testing::internal::CaptureStderr();
        reopen();
        std::string err = testing::internal::GetCapturedStderr();
        ne::set_log_quiet(true);
        EXPECT_EQ(!err.empty(), c.warned) << err;
        // One line break means one warning: a bad file must not be reported once per control.
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), c.warned ? 1 : 0) << err;
        // This holds for the last case too: one value of the wrong type discards the whole file,
        // so the valid other_game_page next to it is not used either. The more-games control is
        // hidden on the phone in any case, which is why the web build is tried separately below.
        for (const char* w : {"rate_game_btn", "game_banner", "dev_page_btn", "other_game_btn", "more_games_btn"})
            EXPECT_EQ(run(std::string("shown Start_scene_contoler.") + w), "false") << w;
        opened().clear();
        // The operations can still be called while their controls are hidden, and must then open
        // nothing.
        for (const char* op : {"RateUs", "Dev_page", "More_games", "Other_game"})
            run(std::string("call Start_scene_contoler.") + op);
        run("call Game_banner.Download");
        EXPECT_TRUE(opened().empty());
    }
    // Even the web build's more-games control needs its page.
    Platform_setter::platform = Platform_setter::Platforms::web;
    reopen();
    EXPECT_EQ(run("shown Start_scene_contoler.more_games_btn"), "false");
    start();
    EXPECT_EQ(run("shown Logic.rate_us"), "false");
}

// The click raises a flag in the services, which is false until then; the test process itself goes
// on.
TEST_F(TitleTest, QuitEndsTheProgram) {
    EXPECT_FALSE(app.services().quit_requested);
    title().start.quit_btn->find_as<ui::Button>("quit_btn")->Click();
    EXPECT_TRUE(app.services().quit_requested);
}

// The settings of one run are there in the next, through the file store.
TEST(TitleSettingsTest, ChoicesOutliveTheProgram) {
    ne::set_log_quiet(true);
    // A writable array, not a literal, because mkdtemp replaces the X's in place with the name it
    // made.
    char tmpl[] = "/tmp/nestegg-title-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    std::string dir = tmpl;
    ne::ConsoleOptions opt;
    // memory_prefs stays unset, so the settings go to files in this directory, which both apps
    // share.
    opt.data_dir = dir;
    {
        // The inner scope destroys the first app before the second is set up, so the second can
        // only learn the choices from the files.
        ne::App app;
        ASSERT_EQ(ne::setup_app(app, opt), "");
        app.start("title");
        app.frame();
        ne::Console con(app);
        con.run("call Start_scene_lang.Georgian");
        con.run("slide OptionSliders.Sound_slider 0.4");
        con.run("call Start_scene_contoler.Set_planshet true");
    }
    ne::App app;
    ASSERT_EQ(ne::setup_app(app, opt), "");
    app.start("title");
    app.frame();
    ne::Console con(app);
    EXPECT_EQ(con.run("shown Start_scene_contoler.Select_lang"), std::vector<std::string>{"false"});
    EXPECT_EQ(con.run("get Start_scene_lang.filename"), std::vector<std::string>{"Lang/GE"});
    // 0.4 has no exact float; the nearest one is about 0.40000000596, which the console prints
    // with nine digits. The text therefore also shows that the float came back from the file
    // unchanged.
    EXPECT_EQ(con.run("value OptionSliders.Sound_slider"), std::vector<std::string>{"0.400000006"});
    EXPECT_EQ(con.run("value Start_scene_lang.planshet_toggle"), std::vector<std::string>{"true"});
    std::string cmd = "rm -rf '" + dir + "'";
    (void)std::system(cmd.c_str());
}

}  // namespace

namespace {

// The native opener hands web addresses, and only those, to xdg-open as one
// argument. A stand-in xdg-open on PATH writes down what it was given.
TEST(NativeLinks, OnlyWebAddressesReachTheHelperAsOneArgument) {
    ne::set_log_quiet(true);
    char tmpl[] = "/tmp/nestegg-links-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    std::string dir = tmpl;
    std::string log = dir + "/opened.log";
    // The script appends one line per call: the number of arguments, a bar and the first argument.
    // An address split into pieces would show a number other than 1.
    ASSERT_TRUE(ne::write_file_atomic(dir + "/xdg-open", "#!/bin/sh\nprintf '%s|%s\\n' \"$#\" \"$1\" >> \"$NESTEGG_LINK_LOG\"\n"));
    ASSERT_EQ(::chmod((dir + "/xdg-open").c_str(), 0755), 0);
    // PATH is about to be replaced by the test directory alone, so the old value is kept to be put
    // back at the end.
    std::string old_path = std::getenv("PATH") ? std::getenv("PATH") : "";
    ::setenv("PATH", dir.c_str(), 1);
    ::setenv("NESTEGG_LINK_LOG", log.c_str(), 1);
    // Full of characters that a shell would act on, such as ;, &, $( ), quotes and backticks. It
    // must arrive unchanged, which also shows that no shell takes it apart on the way.
    const std::string tricky = "https://store.example/app?id=a;b&c=$(id)'\"`x`";
    {
        auto opener = ne::make_native_link_opener();
        // Refused are other schemes, an empty text, a leading option, spaces and line breaks
        // inside the address, and a scheme followed by a single slash.
        for (const char* refused : {"file:///etc/passwd", "javascript:alert(1)", "ftp://store.example/", "",
                                    "-h https://store.example/", "https://store.example/a b", "https://x\n.example",
                                    "http:/missing-slash"})
            opener->open(refused);
        opener->open(tricky);
        // The scheme is recognised whatever its case, and the address is handed on as written, not
        // in lower case.
        opener->open("HTTP://CAPS.EXAMPLE/");
        // The helper runs on its own; wait for its lines rather than for it.
        std::vector<std::string> lines;
        // Waits at most 2000 times 5 ms, about ten seconds, and stops as soon as two lines are
        // there. Until the helper has created the log, the failed read counts as an empty file.
        for (int i = 0; i < 2000 && lines.size() < 2; ++i) {
            lines = ne::split_lines(ne::read_file(log).value_or(""));
            if (lines.size() < 2) ::usleep(5000);
        }
        // The two helpers run independently and may finish in either order. Sorting puts the
        // capital H before the small h, which gives the order expected below.
        std::sort(lines.begin(), lines.end());
        EXPECT_EQ(lines, (std::vector<std::string>{"1|HTTP://CAPS.EXAMPLE/", "1|" + tricky}));
    }
    ::setenv("PATH", old_path.c_str(), 1);
    ::unsetenv("NESTEGG_LINK_LOG");
    // Runs after PATH has been put back, because with only the test directory on it the shell
    // would not find rm.
    std::string cmd = "rm -rf '" + dir + "'";
    (void)std::system(cmd.c_str());
}

}  // namespace
