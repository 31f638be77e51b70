// nestegg-cli: the game driven from standard input, one command per line.
#include <iostream>
#include <string>

#include "frontends/console.h"
#include "platform/log.h"
#include "version.h"

namespace {
const char* const kUsage =
    "usage: nestegg-cli [--seed N] [--data-dir DIR] [--platform android|web]\n"
    "       nestegg-cli --help | --version\n"
    "Plays Nest Egg from standard input, one command per line, one answer line per\n"
    "command on standard output (see nestegg-cli(6) for the commands).\n"
    "  --seed N          start the random source from N (default 1)\n"
    "  --data-dir DIR    keep the saved game and the settings in DIR\n"
    "  --platform NAME   android: save to a file (default); web: save among the settings\n"
    "  -h, --help        print this and exit\n"
    "  --version         print the version and exit\n";
}  // namespace

int main(int argc, char** argv) {
    ne::ConsoleOptions opt;
    std::vector<std::string> rest;
    std::string err;
    if (!ne::parse_console_args(argc, argv, opt, rest, err)) {
        std::cerr << "nestegg-cli: " << err << "\n";
        return 2;
    }
    for (auto& a : rest) {
        if (a == "--help" || a == "-h") {
            std::cout << kUsage;
            return 0;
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
    ne::Console console(app);
    std::string line;
    while (std::getline(std::cin, line)) {
        for (auto& out : console.run(line)) std::cout << out << "\n";
        std::cout.flush();
        if (app.services().quit_requested) break;
    }
    if (std::cin.bad()) return 1;
    return 0;
}
