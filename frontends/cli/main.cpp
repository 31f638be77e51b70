// nestegg-cli: the game driven from standard input, one command per line.
#include <iostream>
#include <string>

#include "frontends/console.h"
#include "menu/game_link_open.h"
#include "platform/data_lock.h"
#include "platform/fs.h"
#include "platform/output_file.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "save/data_files.h"
#include "save/platform_setter.h"
#include "save/past_games.h"
#include "save/replaced_game.h"
#include "save/origin_record.h"
#include "save/save_file.h"
#include "save/web_convert.h"
#include "screens/gameplay.h"
#include "headless/par.h"
#include "version.h"

namespace {
const char* const kUsage =
    "usage: nestegg-cli [--seed N] [--data-dir DIR] [--platform android|web]\n"
    "       nestegg-cli [--link LINK | --day YYYY-MM-DD [--difficulty D] | --seed S --difficulty D] [--replace]\n"
    "       nestegg-cli --link LINK --race [--replace]\n"
    "       nestegg-cli [--data-dir DIR] --export-web FILE [--overwrite] | --import-web FILE\n"
    "       nestegg-cli [--data-dir DIR] [--platform android|web] --past-games [--csv]\n"
    "       nestegg-cli --help | --version\n"
    "Plays Nest Egg from standard input, one command per line, one answer line per\n"
    "command on standard output (see nestegg-cli(6) for the commands).\n"
    "  --seed N          start the random source from N (default 1)\n"
    "  --link LINK       start the game of a game link (and replay its moves)\n"
    "  --race            race the link's game from its first month instead: its net\n"
    "                    worth, replayed beside yours, is a line in Your life\n"
    "  --day DATE        start the market of that UTC day (with --difficulty easy|normal|hard)\n"
    "  --seed S --difficulty D  start the game of seed S (a number or word)\n"
    "  --replace         let the link's game replace a saved game (kept as Save.txt.replaced...)\n"
    "  --data-dir DIR    keep the saved game and the settings in DIR\n"
    "  --platform NAME   android: save to a file (default); web: save among the settings\n"
    "  --export-web FILE write the data folder's saved game as a web record into FILE\n"
    "                    (--overwrite: also when FILE is read-only)\n"
    "  --import-web FILE make the web record in FILE the data folder's saved game\n"
    "  --past-games      print the games that ended as JSON (--csv: as CSV, best first)\n"
    "  -h, --help        print this and exit\n"
    "  --version         print the version and exit\n";

// --export-web FILE: the save file of the data folder as a web record in FILE.
// --import-web FILE: the web record in FILE as the data folder's save file.
// Both go through the game's readers; on any problem nothing is written.
int convert(const ne::ConsoleOptions& opt, bool to_web, const std::string& file, bool overwrite) {
    std::string dir = opt.data_dir.empty() ? ne::default_data_dir() : opt.data_dir;
    std::string save = save_file_path(dir);
    std::string from = to_web ? save : file;
    std::string err;
    auto refused = [](const ne::Wording& why) {
        std::cerr << "nestegg-cli: " << ne::english(why) << "\n";
        return 1;
    };
    // The export's file is looked at before anything is read for it.
    ne::OutputFile exported;
    ne::Wording why;
    if (to_web && !exported.open(file, &why, overwrite)) return refused(why);
    // Never over the save it reads, the settings or the records beside it.
    if (to_web && exported.is_among(dir, data_folder_files()))
        return refused(ne::Wording::of("ne_output_data_file", {{"file", file}}));
    auto text = ne::read_file(from, &err);
    if (!text) {
        std::cerr << "nestegg-cli: " << err << "\n";
        return 1;
    }
    std::string out;
    bool ok = to_web ? save_file_to_web_record(*text, out, err) : web_record_to_save_file(*text, out, err);
    if (!ok) {
        std::cerr << "nestegg-cli: " << from << ": " << err << "\n";
        return 1;
    }
    if (to_web) {
        if (!exported.write(out, &why)) return refused(why);
        std::cerr << "nestegg-cli: wrote " << file << "\n";
        return 0;
    }
    if (!ne::ensure_dir(dir, &err)) {
        std::cerr << "nestegg-cli: " << err << "\n";
        return 1;
    }
    // A game playing in this folder would save over the import at its next month.
    ne::DataLock lock;
    if (!lock.acquire(dir, nullptr, &why)) return refused(why);
    // The game it replaces is kept aside (with the record of its day and its
    // picture) under a name no later replacement takes; the imported game is
    // an ordinary one.
    ne::Services kept_from;
    kept_from.data_dir = dir;
    std::string kept;
    if (!keep_replaced_game(kept_from, kept, why)) return refused(why);
    if (!ne::write_file_atomic(save, out, &err)) {
        std::cerr << "nestegg-cli: " << err << "\n";
        return 1;
    }
    ne::remove_file(origin_record::file_path(dir));
    if (!kept.empty()) std::cerr << "nestegg-cli: the saved game it replaces is kept as " << kept << "\n";
    std::cerr << "nestegg-cli: wrote " << save << "\n";
    return 0;
}

// Far longer than any command; a longer line is skipped with an error
// instead of being gathered until memory runs out.
constexpr size_t kMaxLine = 1u << 20;

// The next line of `in` without its end, at most kMaxLine bytes of it
// (`too_long` says the rest was dropped). False at the end of the input.
bool read_line(std::istream& in, std::string& line, bool& too_long) {
    line.clear();
    too_long = false;
    std::streambuf* buf = in.rdbuf();
    for (;;) {
        int c = buf->sbumpc();
        if (c == std::char_traits<char>::eof()) {
            in.setstate(std::ios::eofbit);
            return !line.empty() || too_long;
        }
        if (c == '\n') return true;
        if (line.size() < kMaxLine) line.push_back(static_cast<char>(c));
        else too_long = true;
    }
}

// --past-games [--csv]: the record of the games that ended, on standard output.
// A listing: the folder is looked at, never changed (no lock taken, nothing
// moved aside, not even created).
int print_past_games(const ne::ConsoleOptions& opt, bool csv) {
    ne::App app;
    ne::Services& sv = app.services();
    sv.data_dir = opt.data_dir.empty() ? ne::default_data_dir() : opt.data_dir;
    while (sv.data_dir.size() > 1 && sv.data_dir.back() == '/') sv.data_dir.pop_back();
    Platform_setter::platform =
        opt.platform == "web" ? Platform_setter::Platforms::web : Platform_setter::Platforms::android;
    if (!opt.memory_prefs) sv.prefs = ne::read_file_prefs(sv.data_dir);
    std::string problem;
    PastGames past = read_past_games(sv, problem);
    if (!problem.empty()) std::cerr << "nestegg-cli: " << problem << "\n";
    std::cout << (csv ? past_games_csv(past) : past_games_json(past));
    return problem.empty() ? 0 : 1;
}
}  // namespace

int main(int argc, char** argv) {
    ne::ConsoleOptions opt;
    std::vector<std::string> rest;
    std::string err;
    if (!ne::parse_console_args(argc, argv, opt, rest, err)) {
        std::cerr << "nestegg-cli: " << err << "\n";
        return 2;
    }
    for (size_t i = 0; i < rest.size(); ++i) {
        const std::string& a = rest[i];
        if (a == "--help" || a == "-h") {
            std::cout << kUsage;
            return 0;
        }
        if (a == "--export-web" || a == "--import-web") {
            if (i + 1 >= rest.size()) {
                std::cerr << "nestegg-cli: " << a << " needs a file\n";
                return 2;
            }
            // --overwrite: a read-only FILE of the export may be replaced.
            const bool overwrite = a == "--export-web" && rest.size() == 3 && rest[2] == "--overwrite";
            if (rest.size() != 2 && !overwrite) {
                std::cerr << "nestegg-cli: " << a << " takes only --data-dir besides its file"
                          << (a == "--export-web" ? " (and --overwrite after it)" : "") << "\n";
                return 2;
            }
            return convert(opt, a == "--export-web", rest[i + 1], overwrite);
        }
        if (a == "--past-games" || a == "--csv") {
            bool csv = false, listed = false;
            for (const std::string& o : rest) {
                if (o == "--csv") csv = true;
                else if (o == "--past-games") listed = true;
                else {
                    std::cerr << "nestegg-cli: --past-games takes only --csv, --data-dir and --platform\n";
                    return 2;
                }
            }
            if (!listed) {
                std::cerr << "nestegg-cli: --csv goes with --past-games\n";
                return 2;
            }
            return print_past_games(opt, csv);
        }
        if (a == "--version") {
            std::cout << "nestegg-cli " NESTEGG_VERSION "\n";
            return 0;
        }
        std::cerr << "nestegg-cli: unknown option " << a << "\n";
        return 2;
    }
    ne::App app;
    if (auto e = ne::setup_app(app, opt); !e.empty()) {
        std::cerr << "nestegg-cli: " << e << "\n";
        return 2;
    }
    app.start("title");
    app.frame();
    // A link that cannot be opened says why (standard error, the title's message).
    // Over a saved game the console, which cannot ask, opens it only when told to.
    if (!opt.link.empty() && open_game_link(app, opt.link, opt.replace ? OverASave::replace : OverASave::caller_asks, nullptr, nullptr,
                                             opt.race ? LinkPlay::race : LinkPlay::replay) == kLinkAsksFirst) {
        std::cerr << "nestegg-cli: a game is saved in " << app.services().data_dir
                  << "; the link would replace it. --replace opens the link and keeps the saved game as "
                  << replaced_place(app.services()) << "\n";
        return 1;
    }
    ne::Console console(app);
    // A daily or seeded game's bots play at once: the console waits for nothing.
    lab::DayBots bots;
    console.after_command = [&] {
        if (dynamic_cast<GameplayScreen*>(app.screen()) == nullptr) return;
        const int had = lab::DayBots::known(app.services());
        bots.finish(app);
        if (lab::DayBots::known(app.services()) > had) app.settle();
    };
    std::string line;
    bool too_long = false;
    while (read_line(std::cin, line, too_long)) {
        if (too_long) {
            std::cout << "error: the line is longer than " << kMaxLine << " bytes; it was not run" << std::endl;
            continue;
        }
        for (auto& out : console.run(line)) std::cout << out << "\n";
        std::cout.flush();
        if (app.services().quit_requested) break;
    }
    if (std::cin.bad()) return 1;
    return 0;
}
