// nestegg: the desktop game.
#include <iostream>
#include <string>
#include <vector>

#include "frontends/desktop/desktop_app.h"

int main(int argc, char** argv) {
    desk::DesktopOptions opt;
    std::vector<std::string> rest;
    std::string err;
    if (!ne::parse_console_args(argc, argv, opt.console, rest, err)) {
        std::cerr << "nestegg: " << err << "\n";
        return 2;
    }
    for (size_t i = 0; i < rest.size(); ++i) {
        const std::string& a = rest[i];
        if (a == "--help" || a == "-h") {
            std::cout << "usage: nestegg [--seed N] [--data-dir DIR] [--platform android|web] [--script FILE]\n";
            return 0;
        }
        if (a == "--script") {
            if (i + 1 >= rest.size()) {
                std::cerr << "nestegg: --script needs a file\n";
                return 2;
            }
            opt.script = rest[++i];
            continue;
        }
        std::cerr << "nestegg: unknown option " << a << "\n";
        return 2;
    }
    desk::DesktopApp game(opt);
    return game.run();
}
