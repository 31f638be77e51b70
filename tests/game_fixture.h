#pragma once
// A whole game driven through the console, as a player would drive it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <unistd.h>

#include "frontends/console.h"
#include "platform/log.h"
#include "save/platform_setter.h"
#include "screens/gameplay.h"

class GameFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ne::set_log_quiet(true);
        char tmpl[] = "/tmp/nestegg-test-XXXXXX";
        char* d = mkdtemp(tmpl);
        ASSERT_NE(d, nullptr);
        dir = d;
        ne::ConsoleOptions opt;
        opt.data_dir = dir;
        opt.memory_prefs = true;
        opt.seed = 7;
        ASSERT_EQ(ne::setup_app(app, opt), "");
        app.start("title");
        app.frame();
    }
    void TearDown() override {
        Platform_setter::platform = Platform_setter::Platforms::android;
        std::string cmd = "rm -rf '" + dir + "'";
        (void)std::system(cmd.c_str());
    }
    std::string run(const std::string& line) {
        auto out = console.run(line);
        std::string s;
        for (size_t i = 0; i < out.size(); ++i) s += (i ? "\n" : "") + out[i];
        return s;
    }
    // Starts a game at a difficulty and runs its first frame.
    GameplayScreen& start(const std::string& op = "Easy_Start") {
        EXPECT_EQ(run("call Start_scene_contoler." + op), "ok");
        app.frame();  // switches to the game screen
        app.frame();  // its first frame
        auto* g = dynamic_cast<GameplayScreen*>(app.screen());
        EXPECT_NE(g, nullptr);
        return *g;
    }
    ne::App app;
    ne::Console console{app};
    std::string dir;
};
