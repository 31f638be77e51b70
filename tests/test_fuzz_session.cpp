// The fuzz targets reuse one game screen for every input. A screen that is not
// put back completely would carry one input into the next and give findings
// that do not reproduce: each seed must play on the reused screen exactly as on
// a newly built one, also after another seed has played on it; so must each
// console script.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "save/platform_setter.h"
#include "tests/fuzz/game_session.h"

namespace {

std::vector<std::string> seeds(const std::string& target) {
    std::vector<std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(std::string(NESTEGG_SOURCE_DIR) + "/tests/fuzz/corpus/" + target))
        out.push_back(e.path().string());
    std::sort(out.begin(), out.end());
    return out;
}

std::string contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Each console input after every other (forwards, then backwards), each as on
// a new program.
void plays_like_new_programs(std::vector<std::string> inputs) {
    auto& session = fuzz::GameSession::instance(fuzz::Source::SaveFile);
    for (int pass = 0; pass < 2; ++pass) {
        for (const auto& in : inputs) EXPECT_EQ(session.console_differs_from_new(in), "") << in;
        std::reverse(inputs.begin(), inputs.end());
    }
}

}  // namespace

TEST(FuzzSession, ReusedScreenPlaysLikeANewOne) {
    const struct {
        fuzz::Source source;
        const char* corpus;
    } cases[] = {{fuzz::Source::SaveFile, "fuzz_save_file"}, {fuzz::Source::WebRecord, "fuzz_web_record"}};
    for (const auto& c : cases) {
        auto files = seeds(c.corpus);
        ASSERT_GE(files.size(), 2u) << c.corpus;
        auto& session = fuzz::GameSession::instance(c.source);
        // Forwards and backwards, so every seed follows another one.
        for (int pass = 0; pass < 2; ++pass) {
            for (const auto& f : files) EXPECT_EQ(session.differs_from_new(contents(f)), "") << f;
            std::reverse(files.begin(), files.end());
        }
    }
    Platform_setter::platform = Platform_setter::Platforms::android;
}

TEST(FuzzSession, ReusedScreenTakesConsoleInputLikeANewOne) {
    auto files = seeds("fuzz_console");
    ASSERT_GE(files.size(), 2u);
    auto& session = fuzz::GameSession::instance(fuzz::Source::SaveFile);
    for (int pass = 0; pass < 2; ++pass) {
        for (const auto& f : files) EXPECT_EQ(session.console_differs_from_new(contents(f)), "") << f;
        std::reverse(files.begin(), files.end());
    }
}

// Input that left the game screen for the title and built another game screen
// in another language: the next input, on the kept screen, plays as on a new
// one (the dialogs' OK of the title it goes to included).
TEST(FuzzSession, AnInputAfterOneThatLeftTheScreenPlaysLikeANewOne) {
    const char* spanish_game =
        "call Start_scene_contoler.Goto_Menu\nframe\ncall Start_scene_lang.Spanish\n"
        "call Start_scene_contoler.Easy_Start\nframe\nframe\ncall Logic.NextMove\nframe\n";
    const char* to_the_title = "frame\ncall Start_scene_contoler.Goto_Menu\nframe\nframe\n";
    const char* a_month = "frame\ncall Logic.NextMove\nframe\nstate\n";
    auto& session = fuzz::GameSession::instance(fuzz::Source::SaveFile);
    for (const char* next : {to_the_title, a_month, spanish_game}) {
        EXPECT_EQ(session.console_differs_from_new(spanish_game), "");
        EXPECT_EQ(session.console_differs_from_new(next), "") << next;
    }
}

// A game screen the title asks for is a kept one when the construction would
// read what it read: a new game of each kind, a continue, twice around, after
// a loan and open panels, a new game left before its first month; in another
// language (one more screen, kept for that language: German twice, Italian in
// between, back to English); built anew for the tablet layout. Each input
// follows every other, and each plays as on a new program.
TEST(FuzzSession, AGameTheTitleStartsPlaysLikeANewOne) {
    const std::vector<std::string> inputs = {
        "frame\ncall Start_scene_contoler.Goto_Menu\nframe\ncall Start_scene_contoler.Normal\nframe\nframe\n"
        "call Logic.NextMove\nframe\nstate\n",
        "frame\ncall Logic.NextMove\nframe\ncall Start_scene_contoler.Goto_Menu\nframe\n"
        "call Start_scene_contoler.Continue\nframe\nframe\ncall Logic.NextMove\nframe\n",
        "frame\ncall Start_scene_contoler.Goto_Menu\nframe\ncall Start_scene_contoler.Hard\nframe\n"
        "call Logic.NextMove\nframe\ncall Start_scene_contoler.Goto_Menu\nframe\ncall Start_scene_contoler.Continue\n"
        "frame\ncall Logic.NextMove\nframe\n",
        "frame\ncall Banking.Set_loan_sum 5000\ncall Banking.Take_Loan\nshow Closing_news\nshow Closing_pos\n"
        "call Logic.NextMove\nframe\ncall Start_scene_contoler.Goto_Menu\nframe\ncall Start_scene_contoler.Easy_Start\n"
        "frame\nframe\nrows Closing_pos\n",
        "frame\ncall Start_scene_contoler.Goto_Menu\nframe\ncall Start_scene_contoler.Easy_Start\nframe\nframe\n"
        "call Start_scene_contoler.Goto_Menu\nframe\ncall Start_scene_contoler.Continue\nframe\nframe\nstate\n",
        "frame\ncall Start_scene_contoler.Goto_Menu\nframe\ncall Start_scene_contoler.Daily\n"
        "call Start_scene_contoler.Easy_Start\nframe\nframe\ncall Logic.NextMove\nframe\n",
        "frame\ncall Start_scene_contoler.Goto_Menu\nframe\ncall Start_scene_contoler.Set_planshet true\n"
        "call Start_scene_contoler.Easy_Start\nframe\nframe\n",
        "frame\ncall Start_scene_contoler.Goto_Menu\nframe\ncall Start_scene_lang.Italian\n"
        "call Start_scene_contoler.Continue\nframe\nframe\n",
        "frame\ncall Start_scene_contoler.Goto_Menu\nframe\ncall Start_scene_lang.Deutsch\n"
        "call Start_scene_contoler.Easy_Start\nframe\nframe\ncall Logic.NextMove\nframe\n",
        "frame\ncall Start_scene_contoler.Goto_Menu\nframe\ncall Start_scene_lang.Deutsch\n"
        "call Start_scene_contoler.Easy_Start\nframe\nframe\ncall Start_scene_contoler.Goto_Menu\nframe\n"
        "call Start_scene_contoler.Normal\nframe\nframe\ncall Start_scene_contoler.Goto_Menu\nframe\n"
        "call Start_scene_lang.English\ncall Start_scene_contoler.Continue\nframe\nframe\nstate\n",
        // Looked at before its first frame, which makes the rows again.
        "frame\ncall Start_scene_contoler.Goto_Menu\nframe\ncall Start_scene_contoler.Easy_Start\nframe\n",
        "frame\ncall Start_scene_contoler.Goto_Menu\nframe\ncall Start_scene_lang.Deutsch\n"
        "call Start_scene_contoler.Easy_Start\nframe\n",
    };
    plays_like_new_programs(inputs);
}

// The title is kept too, and put back as built when its construction would
// read what it read. Inputs that end on it: volumes and the tablet layout
// changed, another language, the difficulties open, a daily game chosen, the
// title twice in one input; each after every other, as on a new program.
TEST(FuzzSession, ATitleAGameGoesToShowsAsANewOne) {
    const std::vector<std::string> inputs = {
        "frame\ncall Start_scene_contoler.Goto_Menu\nframe\ncall Start_scene_contoler.Music_Change 0.25\n"
        "call Start_scene_contoler.Set_planshet true\nframe\n",
        "frame\ncall Start_scene_contoler.Goto_Menu\nframe\ncall Start_scene_lang.Deutsch\nframe\n",
        "frame\ncall Start_scene_contoler.Goto_Menu\nframe\ncall new_game_start_msg.Click\nframe\n",
        "frame\ncall Logic.NextMove\nframe\ncall Start_scene_contoler.Goto_Menu\nframe\n"
        "call Start_scene_contoler.Daily\nframe\n",
        "frame\ncall Start_scene_contoler.Goto_Menu\nframe\ncall Start_scene_contoler.Easy_Start\nframe\nframe\n"
        "call Start_scene_contoler.Goto_Menu\nframe\nframe\n",
        "frame\ncall Start_scene_contoler.Goto_Menu\nframe\n",
    };
    plays_like_new_programs(inputs);
}

// A new program's renderer asks for the whole tree first: so does each input's,
// on the reused screen and on one the title is handed, though it saw that
// screen's tree before.
TEST(FuzzSession, AnInputsRendererStartsFromTheWholeTree) {
    auto& session = fuzz::GameSession::instance(fuzz::Source::SaveFile);
    auto starts_anew = [](ne::App& app) { return ui::changes_json(app.screen()->root()).rfind("{\"reset\":true", 0) == 0; };
    for (int i = 0; i < 2; ++i) {
        ne::App& app = session.new_game();
        EXPECT_TRUE(starts_anew(app));
        app.frame();
        EXPECT_FALSE(starts_anew(app));
        fuzz::run_console_lines(app, "changes\ncall Start_scene_contoler.Goto_Menu\nframe\n"
                                     "call Start_scene_contoler.Easy_Start\nframe\n");
        ASSERT_NE(app.screen(), nullptr);
        EXPECT_EQ(app.screen()->name(), "gameplay");
        EXPECT_TRUE(starts_anew(app));
    }
}

// A game that went bankrupt leaves its month marked on the Your life chart; a
// save that is no saved game draws no picture, so the next game's chart shows
// only what the reset put back: no marks, as on a new screen. After it: a
// first line that is no value, a save cut short.
TEST(FuzzSession, AChartsMarksGoWithTheirGame) {
    // The newly started seed with its cash below zero for the third month
    // running: the first month played goes bankrupt.
    std::istringstream seed(contents(std::string(NESTEGG_SOURCE_DIR) + "/tests/fuzz/corpus/fuzz_save_file/new.txt"));
    std::string bankrupt, line;
    for (int n = 1; std::getline(seed, line); ++n)
        bankrupt += (n == 1 ? "-1000000" : n == 13 ? "2" : line) + "\n";
    auto& session = fuzz::GameSession::instance(fuzz::Source::SaveFile);
    for (const char* after : {"x", "1\n2\n"}) {
        EXPECT_EQ(session.differs_from_new(bankrupt), "");
        EXPECT_EQ(session.differs_from_new(after), "") << after;
    }
}
