// The command console on arbitrary input: one command per line against a new
// game, as a player or a renderer would send them. No line may crash the
// program, throw past the console or hang it.
//
// "#N" names a widget by its id counted from the game screen's root, so that
// an input means the same widget in every process. Frames are limited per
// input: a long run of frames is slow, not wrong.
//
// NESTEGG_FUZZ_WRITE_DICT=FILE writes the dictionary of the console's words
// (commands, operations, fields, widgets and panels of both screens) to FILE.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "frontends/console.h"
#include "platform/numfmt.h"
#include "tests/fuzz/game_session.h"

namespace {

constexpr long kFrames = 40;
constexpr size_t kLines = 200;

std::vector<std::string> words(const std::string& line) {
    std::vector<std::string> out;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        size_t b = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
        if (i > b) out.push_back(line.substr(b, i - b));
    }
    return out;
}

// The line with "#N" made absolute, or empty when it asks for more frames than are left.
std::string prepared(const std::string& line, uint64_t base, long& frames_left) {
    auto w = words(line);
    if (w.empty()) return line;
    if (w[0] == "frame") {
        long n = 1;
        if (w.size() >= 2) {
            auto v = ne::parse_int(w[1]);
            n = v ? static_cast<long>(*v) : 0;
        }
        if (n > frames_left) return {};
        if (n > 0) frames_left -= n;
        return line;
    }
    std::string out;
    for (const auto& word : w) {
        if (!out.empty()) out += ' ';
        if (word.size() > 1 && word[0] == '#') {
            auto v = ne::parse_int(std::string_view(word).substr(1));
            if (v && *v > 0 && *v < 1000000) {
                out += "#" + std::to_string(base + static_cast<uint64_t>(*v));
                continue;
            }
        }
        out += word;
    }
    return out;
}

void write_dictionary(const char* path) {
    std::set<std::string> entries = {"call",  "get",   "slide", "frame",   "show",  "hide",     "text",
                                     "color", "shown", "max",   "value",   "screen", "rows",    "state",
                                     "snapshot", "tree", "changes", "presentation", "enter", "escape",
                                     "press", "toggle", "choose", "close", "draws", "on", "off", "true",
                                     "false", "#1", "0.5", "-1", "2147483647", "1e9", "nan", "inf"};
    auto add_screen = [&](ne::Screen& scr) {
        const auto& reg = scr.registry();
        for (const auto& n : reg.op_names()) entries.insert(n);
        for (const auto& n : reg.field_names()) entries.insert(n);
        for (const auto& n : reg.widget_names()) entries.insert(n);
        for (const auto& n : reg.field_names()) {
            auto dot = n.find('.');
            if (dot != std::string::npos) entries.insert(n.substr(0, dot));
        }
    };
    ne::App& app = fuzz::GameSession::instance(fuzz::Source::SaveFile).new_game();
    add_screen(*app.screen());
    app.start("title");
    add_screen(*app.screen());
    std::ofstream out(path);
    out << "# The console's words: commands, operations, fields and widgets of both screens.\n";
    for (const auto& e : entries) {
        out << '"';
        for (char c : e) {
            if (c == '"' || c == '\\') out << '\\';
            out << c;
        }
        out << " \"\n";
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    ne::set_log_quiet(true);
    if (const char* path = std::getenv("NESTEGG_FUZZ_WRITE_DICT")) {
        write_dictionary(path);
        std::exit(0);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ne::App& app = fuzz::GameSession::instance(fuzz::Source::SaveFile).new_game();
    ne::Console console(app);
    std::string_view text(reinterpret_cast<const char*>(data), size);
    long frames_left = kFrames;
    size_t lines = 0;
    while (!text.empty() && lines++ < kLines) {
        size_t end = text.find('\n');
        std::string line(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (app.screen() == nullptr) break;
        std::string cmd = prepared(line, app.screen()->root().id(), frames_left);
        if (cmd.empty()) continue;
        (void)console.run(cmd);
        if (app.services().quit_requested) break;
    }
    return 0;
}
