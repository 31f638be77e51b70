// nestegg-cli: the game driven from standard input, one command per line.
#include <iostream>
#include <string>

#include "frontends/console.h"
#include "platform/log.h"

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
            std::cout << "usage: nestegg-cli [--seed N] [--data-dir DIR] [--platform android|web]\n";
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
