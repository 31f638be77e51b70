#pragma once
// The command language that drives the real screens: one command per line,
// one answer line per command (rows: a count line, then one line per row).
#include <iosfwd>
#include <functional>
#include <string>
#include <vector>

#include "platform/app.h"
#include "screens/app_setup.h"

namespace ne {

using ConsoleOptions = AppOptions;
// Parses --seed, --data-dir, --platform; leaves unknown arguments in `rest`.
bool parse_console_args(int argc, char** argv, ConsoleOptions& opt, std::vector<std::string>& rest, std::string& err);

// A command line's words: split at white space (space, tab, line feed,
// vertical tab, form feed, carriage return), as a stream of the "C" locale
// splits it.
std::vector<std::string> console_words(const std::string& line);

class Console {
public:
    explicit Console(App& app) : app_(app) {}
    // Runs one command line and returns its answer lines.
    std::vector<std::string> run(const std::string& line);
    // Run after every command (the program's own work between commands:
    // the day's bots).
    std::function<void()> after_command;

private:
    std::vector<std::string> run_unchecked(const std::string& line);
    App& app_;
};

}  // namespace ne
