#pragma once
// The desktop program: a GLFW window with Dear ImGui drawing the game's
// current screen, redrawn only after input or a change, and the script mode
// that drives it from a file of console commands.
#include <cstdint>
#include <string>
#include <vector>

#include "frontends/console.h"
#include "headless/par.h"
#include "frontends/desktop/fonts.h"
#include "frontends/desktop/renderer.h"
#include "platform/app.h"

struct GLFWwindow;

namespace desk {

class OpenALAudio;

struct DesktopOptions {
    ne::ConsoleOptions console;
    std::string script;  // empty: play
};

// Exit status 2 and its one line on stderr when there is no display.
int no_display(const std::string& detail, const ne::Prefs* prefs);

class DesktopApp {
public:
    explicit DesktopApp(const DesktopOptions& opt);
    ~DesktopApp();
    DesktopApp(const DesktopApp&) = delete;
    DesktopApp& operator=(const DesktopApp&) = delete;
    int run();

private:
    bool open_window(std::string& err);
    void set_up_services();
    void update_scale();
    void draw_frame();
    void install_callbacks();

    // Script mode (desktop_script.cpp).
    bool load_script(std::string& err);
    bool scripted() const { return !opt_.script.empty(); }
    void script_before_new_frame();
    void script_before_swap();
    void script_after_frame();
    void script_command(const std::string& line);
    void say(const std::string& line);

    static void on_key(GLFWwindow* w, int key, int scancode, int action, int mods);

    DesktopOptions opt_;
    ne::App app_;
    ne::Console console_{app_};
    // The day's bots of a daily or seeded game, a few milliseconds a frame.
    lab::DayBots bots_;
    bool bots_playing_ = false;
    void play_bots();
    Renderer renderer_;
    Fonts fonts_;
    OpenALAudio* audio_ = nullptr;  // owned by the app's services
    GLFWwindow* win_ = nullptr;
    bool imgui_ready_ = false;
    double start_ms_ = 0;
    double first_frame_ms_ = -1;
    float scale_ = 0;
    int win_w_ = 0, win_h_ = 0, fb_w_ = 0, fb_h_ = 0;
    uint64_t screens_drawn_ = 0;  // the app's count of screens built when the renderer last started afresh
    bool input_ = true;
    int budget_ = 3;        // frames still to draw before waiting for events
    int change_streak_ = 0; // frames in a row that changed the widgets
    double frame_ui_ms_ = 0, frame_main_ms_ = 0;

    // Script state.
    enum class Busy { None, Shot, Click, Redraw, Idle, Resize };
    std::vector<std::string> lines_;
    size_t next_line_ = 0;
    bool script_done_ = false;
    Busy busy_ = Busy::None;
    std::string shot_path_;
    int shot_wait_ = 0;
    float click_x_ = 0, click_y_ = 0;
    int click_stage_ = 0;
    int redraw_left_ = 0, redraw_total_ = 0;
    double redraw_ui_ = 0, redraw_main_ = 0, redraw_proc0_ = 0, redraw_wall0_ = 0;
    double idle_until_ = 0, idle_cpu0_ = 0, idle_wall0_ = 0;
    int idle_frames_ = 0;
    int resize_w_ = 0, resize_h_ = 0, resize_wait_ = 0;
    bool idle_started_ = false;
    // The script waits for events as a played game does (the idle command).
    bool script_waiting() const { return busy_ == Busy::Idle; }
    void script_idle_done();
};

}  // namespace desk
