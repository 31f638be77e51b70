/*
 * Turns command-line arguments into options and typed lines into actions on the running app,
 * answering in text. The argument parser folds a day or a seeded game into the same link string
 * that --link fills, so the caller has one way to start a game. Each typed line is split into
 * words and dispatched on the first; an exception becomes an error answer. Commands reach the
 * current screen through its registry of fields and operations, or through its widget tree by id
 * or name. Commands that stand for a player's input settle the app before answering, while direct
 * registry calls leave running frames to the script.
 */
#include "frontends/console.h"

#include <cmath>
#include <cstdlib>
#include <exception>
#include <optional>

#include "core/difficulty.h"
#include "menu/game_link_open.h"
#include "platform/fs.h"
#include "platform/log.h"
#include "platform/numfmt.h"
#include "platform/presentation.h"
#include "platform/ui_input.h"
#include "platform/ui_snapshot.h"
#include "save/platform_setter.h"
#include "save/web_convert.h"
#include "play/command.h"
#include "screens/gameplay.h"
#include "screens/gameplay_commands.h"
#include "screens/title.h"

namespace ne {

// Works in two passes: the loop checks each option by itself, and the checks on combinations wait
// until after it, so the order of the options does not matter. On false, err says why and opt may
// already be partly filled.
bool parse_console_args(int argc, char** argv, ConsoleOptions& opt, std::vector<std::string>& rest, std::string& err) {
    std::string seed_word, day, difficulty;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Moves i past the value so the loop does not read it as an option. Whatever follows is
        // taken, even a word that starts with dashes.
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                err = a + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string v;
        if (a == "--seed") {
            if (!value(v)) return false;
            // Kept beside the number, since whether it names a seeded game depends on
            // --difficulty, which may come later on the command line.
            seed_word = v;
            auto n = parse_int(v);
            // A word is a seeded game's seed only (with --difficulty).
            if (n) opt.seed = static_cast<uint64_t>(*n);
            else if (!valid_seed(v)) {
                err = "--seed needs a whole number (or, with --difficulty, a word of letters, digits, _ and -)";
                return false;
            }
        } else if (a == "--link") {
            if (!value(opt.link)) return false;
        } else if (a == "--replace") {
            opt.replace = true;
        } else if (a == "--race") {
            opt.race = true;
        } else if (a == "--day") {
            if (!value(day)) return false;
            if (!valid_day(day)) {
                err = "--day needs a date YYYY-MM-DD";
                return false;
            }
        } else if (a == "--difficulty") {
            if (!value(v)) return false;
            if (!difficulty_from_name(v)) {
                err = "--difficulty is easy, normal or hard";
                return false;
            }
            difficulty = v;
        } else if (a == "--data-dir") {
            if (!value(opt.data_dir)) return false;
            // An empty data_dir means that none was given and selects the default folder, so an
            // explicit empty value is refused instead of quietly landing there.
            if (opt.data_dir.empty()) {
                err = "--data-dir needs a folder, not an empty value";
                return false;
            }
        } else if (a == "--platform") {
            if (!value(v)) return false;
            if (v != "android" && v != "web") {
                err = "--platform is android or web";
                return false;
            }
            opt.platform = v;
        } else {
            // Not an error here: the caller goes through what is left and decides.
            rest.push_back(a);
        }
    }
    // A seed counts as a start only with a difficulty and no day, because with --day the
    // difficulty belongs to the day. So --link with --seed 5 --difficulty easy makes two and is
    // refused, while --day with the same two options makes one.
    int starts = !opt.link.empty() + !day.empty() + (!difficulty.empty() && day.empty() && !seed_word.empty());
    if (starts > 1) {
        err = "--link, --day and --seed with --difficulty each start a game: give one";
        return false;
    }
    if (opt.replace && opt.link.empty() && day.empty() && difficulty.empty()) {
        err = "--replace goes with --link, --day or --seed with --difficulty";
        return false;
    }
    // Must come before the day or seed is written into opt.link below; after that, --race would
    // pass without a --link.
    if (opt.race && opt.link.empty()) {
        err = "--race goes with --link";
        return false;
    }
    // This also refuses --link with --difficulty alone, since the difficulty would have nothing to
    // apply to.
    if (!difficulty.empty() && day.empty() && seed_word.empty()) {
        err = "--difficulty goes with --day or --seed";
        return false;
    }
    // A day without a difficulty is played at normal. A seed needs one to become a link: --seed 7
    // --difficulty hard gives "seed=7&d=hard", while --seed 7 alone leaves the link empty and only
    // sets the random source.
    if (!day.empty()) opt.link = "day=" + day + "&d=" + (difficulty.empty() ? ne::difficulty_name(ne::Difficulty::normal) : difficulty);
    else if (!difficulty.empty()) opt.link = "seed=" + seed_word + "&d=" + difficulty;
    else if (!seed_word.empty() && !parse_int(seed_word)) {
        // A word passed the check in the loop, but without a difficulty it names no game and
        // cannot start the random source.
        err = "--seed needs a whole number";
        return false;
    }
    return true;
}

// There is no quoting, so a name that contains a space cannot be given as one word. A blank line
// gives an empty list.
std::vector<std::string> console_words(const std::string& line) {
    // The range from tab to carriage return also covers line feed, vertical tab and form feed, so
    // a line that ends in a carriage return splits cleanly.
    auto space = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    std::vector<std::string> out;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && space(line[i])) ++i;
        size_t from = i;
        while (i < line.size() && !space(line[i])) ++i;
        // Spaces at the end of the line leave i equal to from, which would otherwise add an empty
        // word.
        if (i > from) out.emplace_back(line, from, i - from);
    }
    return out;
}

namespace {

// Keeps an answer on one output line, so a script can count lines. Backslashes already in the text
// are left as they are.
std::string escape_newlines(const std::string& s) {
    std::string out;
    for (char c : s) {
        if (c == '\n') out += "\\n";
        else if (c == '\r') out += "\\r";
        else out.push_back(c);
    }
    return out;
}

}  // namespace

namespace {

// The first widget of that name (and kind) that the player can reach: shown
// with its parents and, while a modal panel is up, inside it.
ui::Widget* reachable_named(ui::Widget& root, const std::string& name, std::optional<ui::Kind> kind) {
    // Null means no restriction: the whole tree may be searched.
    ui::Widget* top = ui::modal_open(root) ? ui::active_panel(root) : nullptr;
    auto inside_top = [top](const ui::Widget& w) {
        if (top == nullptr) return true;
        // Climbs from the widget itself, so the panel counts as inside too.
        for (const ui::Widget* a = &w; a != nullptr; a = a->parent())
            if (a == top) return true;
        return false;
    };
    ui::Widget* found = nullptr;
    // Searches depth first, parents before children, and stops at the first match. The lambda
    // receives itself as a parameter because it has no name to call itself by.
    auto walk = [&](auto& self, ui::Widget& w) -> void {
        // A hidden widget ends its branch, so a match has only shown parents.
        if (found != nullptr || !w.shown()) return;
        if (w.name() == name && (!kind || w.kind() == *kind) && inside_top(w)) {
            found = &w;
            return;
        }
        for (auto& c : w.children()) self(self, *c);
    };
    walk(walk, root);
    return found;
}

}  // namespace

std::vector<std::string> Console::run(const std::string& line) {
    // An operation that fails must not end the session.
    std::vector<std::string> out;
    try {
        out = run_unchecked(line);
    } catch (const std::exception& e) {
        out = {std::string("error: ") + e.what()};
    }
    // Runs after a failed command too. The answer is already made by now, so a failure here is
    // only logged and does not replace it.
    if (after_command) {
        try {
            after_command();
        } catch (const std::exception& e) {
            warn(std::string("after a command: ") + e.what());
        }
    }
    return out;
}

std::vector<std::string> Console::run_unchecked(const std::string& line) {
    auto w = console_words(line);
    if (w.empty()) return {};
    const std::string& cmd = w[0];
    Screen* scr = app_.screen();
    auto error = [](const std::string& e) { return std::vector<std::string>{"error: " + e}; };
    // Only "screen" goes on without a screen; the other branches below rely on this and use scr
    // without a test.
    if (scr == nullptr && cmd != "screen") return error("no screen");

    // Finds the widget named by the second word and returns an empty string on success, otherwise
    // the error text. A CLASS.FIELD name is tried before a widget's own name.
    auto widget_arg = [&](ui::Widget*& out) -> std::string {
        if (w.size() < 2) return "missing CLASS.FIELD";
        // "#ID" names a widget by its id, as the snapshots give it.
        if (w[1].size() > 1 && w[1][0] == '#') {
            auto id = parse_int(std::string_view(w[1]).substr(1));
            // Zero and negative ids are ruled out before the cast, which would turn -1 into a huge
            // id.
            out = id && *id > 0 ? ui::find_by_id(scr->root(), static_cast<uint64_t>(*id)) : nullptr;
            return out == nullptr ? "unknown widget " + w[1] : std::string();
        }
        out = scr->registry().find_widget(w[1]);
        // Else a widget's own name, as the tree gives it: the first one the
        // player can reach.
        if (out == nullptr) out = reachable_named(scr->root(), w[1], std::nullopt);
        if (out == nullptr) return "unknown widget " + w[1];
        return {};
    };

    if (cmd == "call") {
        if (w.size() < 2) return error("missing CLASS.OPERATION");
        const Registry::Op* op = scr->registry().find_op(w[1]);
        if (op == nullptr) return error("unknown operation " + w[1]);
        bool has_arg = w.size() >= 3;
        // The argument must fit the operation's type before anything is called, so a bad one
        // changes nothing. Words after it are ignored.
        switch (op->arg) {
            case Registry::ArgType::None:
                if (has_arg) return error(w[1] + " takes no argument");
                op->none();
                break;
            case Registry::ArgType::Int: {
                if (!has_arg) return error(w[1] + " needs an integer");
                auto v = parse_i32(w[2]);
                if (!v) return error("not an integer: " + w[2]);
                op->i(*v);
                break;
            }
            case Registry::ArgType::Float: {
                if (!has_arg) return error(w[1] + " needs a number");
                char* end = nullptr;
                double d = std::strtod(w[2].c_str(), &end);
                // Refuses a word with no number at its start as well as one with something after
                // it, such as "12x".
                if (end == w[2].c_str() || *end != '\0') return error("not a number: " + w[2]);
                // Converting a double beyond the float range is undefined, so values past the
                // limits become infinities first: 1e39 gives INFINITY. NaN and infinity can be
                // typed and are passed on.
                float f = std::isnan(d) ? NAN : (d > 3.4e38 ? INFINITY : (d < -3.4e38 ? -INFINITY : static_cast<float>(d)));
                op->f(f);
                break;
            }
            case Registry::ArgType::Bool: {
                if (!has_arg) return error(w[1] + " needs true or false");
                if (w[2] != "true" && w[2] != "false") return error("not true or false: " + w[2]);
                op->b(w[2] == "true");
                break;
            }
        }
        return {"ok"};
    }
    if (cmd == "slide") {
        ui::Widget* wd = nullptr;
        if (auto e = widget_arg(wd); !e.empty()) return error(e);
        // The static_cast to Slider below is valid only after this test.
        if (wd->kind() != ui::Kind::Slider) return error(w[1] + " is not a slider");
        if (w.size() < 3) return error("missing value");
        char* end = nullptr;
        double d = std::strtod(w[2].c_str(), &end);
        if (end == w[2].c_str() || *end != '\0') return error("not a number: " + w[2]);
        float f = std::isnan(d) ? NAN : (d > 3.4e38 ? INFINITY : (d < -3.4e38 ? -INFINITY : static_cast<float>(d)));
        // By id or name it is the player's input: its frames run, as in the browser.
        bool player = scr->registry().find_widget(w[1]) == nullptr;
        static_cast<ui::Slider*>(wd)->set_value(f);
        // A slider set by its CLASS.FIELD name runs no frames; the script must ask for them with
        // "frame".
        if (player) app_.settle();
        return {"ok"};
    }
    if (cmd == "frame") {
        long n = 1;
        if (w.size() >= 2) {
            auto v = parse_int(w[1]);
            // The bound lets the count fit a 32-bit long and keeps a mistyped number from holding
            // up the session.
            if (!v || *v < 0 || *v > 1000000) return error("frame count is 0..1000000");
            n = static_cast<long>(*v);
        }
        for (long i = 0; i < n; ++i) app_.frame();
        return {"ok"};
    }
    if (cmd == "show" || cmd == "hide") {
        if (w.size() < 2) return error("missing panel");
        ui::Widget* p = scr->registry().find_panel(w[1]);
        // A panel name wins over a field of the same name.
        if (p == nullptr) p = scr->registry().find_widget(w[1]);
        if (p == nullptr) return error("unknown panel " + w[1]);
        if (cmd == "show") p->Show();
        else p->Hide();
        return {"ok"};
    }
    if (cmd == "get") {
        if (w.size() < 2) return error("missing CLASS.FIELD");
        auto v = scr->registry().get(w[1]);
        if (!v) return error("unknown field " + w[1]);
        return {escape_newlines(*v)};
    }
    // These five share the widget lookup; each then accepts only the kinds it can answer for,
    // except "shown", which takes any widget.
    if (cmd == "text" || cmd == "color" || cmd == "shown" || cmd == "max" || cmd == "value") {
        ui::Widget* wd = nullptr;
        if (auto e = widget_arg(wd); !e.empty()) return error(e);
        if (cmd == "text") {
            if (wd->kind() != ui::Kind::Label && wd->kind() != ui::Kind::Button && wd->kind() != ui::Kind::Toggle)
                return error(w[1] + " has no text");
            return {escape_newlines(ui::text_of(wd))};
        }
        if (cmd == "color") {
            if (wd->kind() != ui::Kind::Label) return error(w[1] + " is not a label");
            return {static_cast<ui::Label*>(wd)->color() == ui::Color::Red ? "red" : "black"};
        }
        if (cmd == "shown") return {wd->shown() ? "true" : "false"};
        if (wd->kind() == ui::Kind::Slider) {
            auto* s = static_cast<ui::Slider*>(wd);
            return {ne::fmt_g9(cmd == "max" ? s->max() : s->value())};
        }
        if (cmd == "value" && wd->kind() == ui::Kind::Dropdown) return {std::to_string(static_cast<ui::Dropdown*>(wd)->value())};
        if (cmd == "value" && wd->kind() == ui::Kind::Toggle) return {static_cast<ui::Toggle*>(wd)->on() ? "true" : "false"};
        if (cmd == "value" && wd->kind() == ui::Kind::FillBar) return {ne::fmt_g9(static_cast<ui::FillBar*>(wd)->fill())};
        // Reached by "max" on anything but a slider, and by "value" on a kind that has none.
        return error(w[1] + " is not a slider");
    }
    if (cmd == "screen") return {scr ? scr->name() : std::string("none")};
    if (cmd == "rows") {
        if (w.size() < 2) return error("missing class");
        auto* rows = scr->registry().find_rows(w[1]);
        if (rows == nullptr) return error("no rows for " + w[1]);
        std::vector<std::string> out = (*rows)();
        for (auto& r : out) r = escape_newlines(r);
        // The count goes first so a reader knows how many lines follow: three rows answer with "3"
        // and then three lines.
        out.insert(out.begin(), std::to_string(out.size()));
        return out;
    }
    if (cmd == "state") return {scr->state_json()};
    if (cmd == "snapshot") return {ui::snapshot_json(scr->root())};
    if (cmd == "tree") return {ui::tree_json(scr->root())};
    if (cmd == "changes") return {ui::changes_json(scr->root())};
    if (cmd == "presentation") return {ui::presentation_json(scr->root())};
    // The keys of a keyboard, as the presentation policy answers them. These
    // and the inputs below run the frames the input needs before answering,
    // as the browser's module does, so a script plays the same in both.
    if (cmd == "enter" || cmd == "escape") {
        bool done = cmd == "enter" ? ui::press_enter(scr->root()) : ui::press_escape(scr->root());
        // A key that did nothing runs no frames and is answered with "ignored", which is not an
        // error.
        if (done) app_.settle();
        return {done ? "ok" : "ignored"};
    }
    // A player's input by widget id or name: "press #ID|NAME", "toggle #ID on|off",
    // "choose #ID INDEX", "close #ID" (slide takes "#ID" too). A name is the
    // first widget of that name the player can reach.
    if (cmd == "press" || cmd == "toggle" || cmd == "choose" || cmd == "close") {
        if (w.size() < 2) return error(cmd + " needs #ID or a name");
        uint64_t uid = 0;
        if (w[1].size() >= 2 && w[1][0] == '#') {
            auto id = parse_int(std::string_view(w[1]).substr(1));
            if (!id || *id <= 0) return error("not an id: " + w[1]);
            uid = static_cast<uint64_t>(*id);
        } else {
            // The kind narrows the search, so "press" passes over a label that shares the button's
            // name. For "close" it stays unset and any kind matches.
            std::optional<ui::Kind> kind;
            if (cmd == "press") kind = ui::Kind::Button;
            else if (cmd == "toggle") kind = ui::Kind::Toggle;
            else if (cmd == "choose") kind = ui::Kind::Dropdown;
            ui::Widget* named = reachable_named(scr->root(), w[1], kind);
            if (named == nullptr) return error("no reachable widget named " + w[1]);
            uid = named->id();
        }
        // The input functions return an empty string when they accept, otherwise the reason, which
        // becomes the answer. Frames run only after an accepted input.
        std::string why;
        if (cmd == "press") {
            why = ui::input_click(scr->root(), uid);
        } else if (cmd == "close") {
            why = ui::input_close(scr->root(), uid);
        } else if (cmd == "toggle") {
            // Tested before the input is made, so a missing or misspelled state leaves the toggle
            // alone.
            if (w.size() < 3 || (w[2] != "on" && w[2] != "off")) return error("toggle needs on or off");
            why = ui::input_toggle(scr->root(), uid, w[2] == "on");
        } else {
            auto v = w.size() >= 3 ? parse_i32(w[2]) : std::nullopt;
            if (!v) return error("choose needs an index");
            why = ui::input_choose(scr->root(), uid, *v);
        }
        if (!why.empty()) return error(why);
        app_.settle();
        return {"ok"};
    }
    // A change to the game by its command's name, as the game screen's
    // controls make it: "do buy 3 120". It answers "ok" or the refusal in the
    // player's words ("refused: ..."); "do" alone lists the commands.
    if (cmd == "do") {
        if (w.size() < 2) {
            std::vector<std::string> out;
            for (const CommandInfo& c : command_list())
                if (c.kind != CommandKind::resume) out.push_back(std::string(c.name) + (*c.usage ? " " : "") + c.usage);
            return out;
        }
        const CommandInfo* info = command_named(w[1]);
        // resume is refused as if unknown, in step with the list above, which leaves it out.
        if (info == nullptr || info->kind == CommandKind::resume) return error("unknown game command " + w[1]);
        // The word count must match exactly: "do buy 3 120" has four words, two of them
        // parameters. Otherwise the answer shows the usage.
        if (w.size() != static_cast<size_t>(2 + info->params))
            return error(std::string("do ") + info->name + (*info->usage ? " " : "") + info->usage);
        Command c{info->kind};
        // The first number goes to a and the second to b, so the example gives a = 3 and b = 120.
        // This loop has room for two parameters at most.
        for (int i = 0; i < info->params; ++i) {
            auto v = parse_int(w[static_cast<size_t>(2 + i)]);
            if (!v) return error("not a whole number: " + w[static_cast<size_t>(2 + i)]);
            (i == 0 ? c.a : c.b) = *v;
        }
        // Comes after the checks on the words, so a misspelled command is reported as such even
        // when no game is on the screen.
        auto* g = dynamic_cast<GameplayScreen*>(scr);
        if (g == nullptr) return error("no game on the screen");
        CommandAnswer a = issue_command(*g, c);
        if (!a.ran()) {
            std::string why = refusal_text(*g, a);
            // A refusal may come without a text of its own; the fallback keeps the answer from
            // ending at the colon.
            return error("refused: " + (why.empty() ? std::string("it changes nothing") : escape_newlines(why)));
        }
        // Called before settle, so the frames that settle runs come after the graph's change.
        if (c.kind == CommandKind::next_month) g->graph.Graph_Change();
        app_.settle();
        return {"ok"};
    }
    // The web build's stored record, as the browser keeps it.
    if (cmd == "record") return {stored_record(*app_.services().prefs)};
    // A daily or seeded game's result line with its link, as Share passes it on.
    if (cmd == "share") {
        auto* g = dynamic_cast<GameplayScreen*>(scr);
        // Another screen and a game without a share text both end up empty and get the same error.
        std::string text = g ? share_text(*g) : std::string();
        if (text.empty()) return error("no daily or seeded game on the screen");
        return {text};
    }
    if (cmd == "link") {
        // Asks the app and not the screen, so no cast to GameplayScreen is needed here.
        std::string l = current_game_link(app_);
        if (l.empty()) return error("no daily or seeded game");
        return {l};
    }
    if (cmd == "draws") {
        // All the numbers are read before the first is queued, so one bad word leaves the random
        // source untouched.
        std::vector<float> vals;
        for (size_t i = 1; i < w.size(); ++i) {
            auto f = parse_float(w[i]);
            // Written as a negated range because comparisons with NaN are false: this form refuses
            // NaN, while testing for below 0 or above 1 would let it through.
            if (!f || !(*f >= 0.0f && *f <= 1.0f)) return error("draws are numbers in [0, 1]: " + w[i]);
            vals.push_back(*f);
        }
        // Queued in the order typed. Without numbers the command queues nothing and still answers
        // "ok".
        for (float f : vals) app_.services().random.queue(f);
        return {"ok"};
    }
    return error("unknown command " + cmd);
}

}  // namespace ne
