// nestegg: the desktop game.
#include <iostream>
#include <string>
#include <vector>

#include "frontends/desktop/desktop_app.h"
#include "version.h"

namespace {
// Printed to stdout by --help. The loop in main matches only --script, --help, -h and --version,
// so an option listed here must otherwise be consumed by ne::parse_console_args or it is refused
// as unknown.
const char* const kUsage =
    "usage: nestegg [--seed N] [--data-dir DIR] [--platform android|web] [--script FILE]\n"
    "       nestegg [--link LINK | --day YYYY-MM-DD [--difficulty D] | --seed S --difficulty D] [--replace]\n"
    "       nestegg --link LINK --race [--replace]\n"
    "       nestegg --help | --version\n"
    "Nest Egg, a turn-based economic life simulation, in a window.\n"
    "  --seed N          start the random source from N (default 1)\n"
    "  --link LINK       start the game of a game link: the title offers to replay its\n"
    "                    moves or to race it from its first month\n"
    "  --race            race the link's game without asking\n"
    "  --day DATE        start the market of that UTC day (with --difficulty easy|normal|hard)\n"
    "  --seed S --difficulty D  start the game of seed S (a number or word)\n"
    "  --data-dir DIR    keep the saved game and the settings in DIR\n"
    "  --platform NAME   android: save to a file (default); web: save among the settings\n"
    "  --script FILE     run the console commands of FILE, one per frame (tests)\n"
    "  -h, --help        print this and exit\n"
    "  --version         print the version and exit\n";
}  // namespace

int main(int argc, char** argv) {
    desk::DesktopOptions opt;
    std::vector<std::string> rest;
    std::string err;
    // Runs first and leaves the arguments it does not take in `rest`, which must not hold the
    // program name, as the loop below starts at index 0.
    if (!ne::parse_console_args(argc, argv, opt.console, rest, err)) {
        std::cerr << "nestegg: " << err << "\n";
        return 2;
    }
    // Left to right, the first deciding argument wins: `--help --foo` prints the usage and returns
    // 0, `--foo --help` returns 2.
    for (size_t i = 0; i < rest.size(); ++i) {
        const std::string& a = rest[i];
        if (a == "--help" || a == "-h") {
            std::cout << kUsage;
            return 0;
        }
        if (a == "--version") {
            std::cout << "nestegg " NESTEGG_VERSION "\n";
            return 0;
        }
        if (a == "--script") {
            if (i + 1 >= rest.size()) {
                std::cerr << "nestegg: --script needs a file\n";
                return 2;
            }
            // Steps over the file name too: with --script at index 0 the name is at 1 and the loop
            // resumes at 2. A repeated --script replaces the earlier name.
            opt.script = rest[++i];
            continue;
        }
        std::cerr << "nestegg: unknown option " << a << "\n";
        return 2;
    }
    // Built only once every argument is accepted, so --help, --version and usage errors return
    // before any DesktopApp exists.
    desk::DesktopApp game(opt);
    return game.run();
}
