// Game links and command lists on arbitrary input, replayed on a real game.
// An input whose first byte is odd is a link's text (the rest of the input),
// opened from the title screen over whatever was saved; an even one is a list
// of commands, seventeen bytes each (the kind, then two 64-bit parameters),
// replayed on a seeded game. Neither may crash, hang or change anything
// outside the game: the settings stay as they were, the program is not asked
// to quit, and a replay never leaves the game screen for the title.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "menu/game_link_open.h"
#include "platform/app.h"
#include "platform/log.h"
#include "play/game_link.h"
#include "play/replay.h"
#include "save/platform_setter.h"
#include "screens/app_setup.h"
#include "tests/fuzz/game_session.h"

namespace {

// A link's months each take a few frames: longer replays are slow, not wrong.
constexpr size_t kMostCommands = 240;

struct Program {
    std::string dir = fuzz::scratch_dir();
    std::unique_ptr<ne::App> app;

    // A new program on an empty data directory, on the title screen.
    ne::App& fresh() {
        app.reset();
        for (const auto& e : std::filesystem::directory_iterator(dir)) std::filesystem::remove_all(e.path());
        app = std::make_unique<ne::App>();
        ne::AppOptions opt;
        opt.seed = 3;
        opt.data_dir = dir;
        opt.memory_prefs = true;
        if (!ne::setup_app(*app, opt).empty()) std::abort();
        app->start("title");
        app->frame();
        return *app;
    }
};

Program& program() {
    static Program p;
    return p;
}

// The settings, less the count the game keeps of months until it asks for a rating.
std::map<std::string, ne::Prefs::Value> settings(ne::App& app) {
    auto all = app.services().prefs->all();
    all.erase("rate_count");
    return all;
}

int64_t word(const uint8_t* p) {
    uint64_t v;
    std::memcpy(&v, p, sizeof v);
    return static_cast<int64_t>(v);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    ne::set_log_quiet(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    ne::App& app = program().fresh();
    const auto before = settings(app);
    const std::string rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (data[0] & 1) {
        std::string why;
        auto parsed = ne::parse_link(rest, why);
        (void)ne::decode_commands(rest);
        if (parsed && parsed->commands.size() > kMostCommands) return 0;
        open_game_link(app, rest, OverASave::replace);
    } else {
        std::vector<ne::Command> commands;
        for (size_t at = 1; at + 17 <= size && commands.size() < kMostCommands; at += 17)
            commands.push_back({static_cast<ne::CommandKind>(data[at]), word(data + at + 1), word(data + at + 9)});
        // Written and read back as a link carries them, then replayed.
        (void)ne::decode_commands(ne::encode_commands(commands));
        if (!open_game_link(app, "seed=fuzz&d=normal", OverASave::replace).empty()) std::abort();
        if (app.screen() == nullptr || app.screen()->name() != "gameplay") std::abort();
        ne::ReplayOutcome out = ne::replay_commands(app, commands);
        if (out.done > out.total || (!out.complete() && out.stopped_at != out.done)) std::abort();
        if (app.screen() == nullptr || app.screen()->name() != "gameplay") std::abort();
    }
    if (app.services().quit_requested) std::abort();
    if (settings(app) != before) std::abort();
    Platform_setter::platform = Platform_setter::Platforms::android;
    return 0;
}
