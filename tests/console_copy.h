#pragma once
// A program as the console builds it, in a data folder of its own that goes
// with it: the tests that play through the console's words and controls.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "frontends/console.h"
#include "platform/app.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "save/platform_setter.h"
#include "screens/gameplay.h"

// How a copy starts: the console's defaults unless a test says otherwise.
struct ConsoleStart {
    std::string platform = "android";
    uint64_t seed = 1;
    int language = -1;  // kept as the preferences have it
};

struct ConsoleCopy {
    explicit ConsoleCopy(const ConsoleStart& start = ConsoleStart{}) {
        ne::set_log_quiet(true);
        char tmpl[] = "/tmp/nestegg-copy-XXXXXX";
        dir = mkdtemp(tmpl);
        restart(start);
    }
    ~ConsoleCopy() {
        console.reset();
        app.reset();
        Platform_setter::platform = Platform_setter::Platforms::android;
        (void)std::system(("rm -rf '" + dir + "'").c_str());
    }
    ConsoleCopy(const ConsoleCopy&) = delete;
    ConsoleCopy& operator=(const ConsoleCopy&) = delete;

    // A new program on the same folder (its files kept), at the title.
    // `prefs` stands in for the preference store when given.
    void restart(const ConsoleStart& start, std::unique_ptr<ne::Prefs> prefs = nullptr) {
        console.reset();
        app.reset();
        app = std::make_unique<ne::App>();
        ne::ConsoleOptions opt;
        opt.data_dir = dir;
        opt.memory_prefs = true;
        opt.platform = start.platform;
        opt.seed = start.seed;
        EXPECT_EQ(ne::setup_app(*app, opt), "");
        if (prefs) app->services().prefs = std::move(prefs);
        if (start.language >= 0) app->services().prefs->SetInt("Language", start.language);
        app->start("title");
        app->frame();
        console = std::make_unique<ne::Console>(*app);
    }

    // The console's answer to one line, its lines joined by "\n".
    std::string run(const std::string& line) {
        std::string s;
        bool first = true;
        for (const std::string& l : console->run(line)) {
            if (!first) s += "\n";
            s += l;
            first = false;
        }
        return s;
    }
    void run_all(const std::vector<std::string>& lines) {
        for (const auto& l : lines) run(l);
    }
    std::string state() { return run("state"); }
    GameplayScreen* game() { return dynamic_cast<GameplayScreen*>(app->screen()); }

    std::unique_ptr<ne::App> app;
    std::unique_ptr<ne::Console> console;
    std::string dir;
};
