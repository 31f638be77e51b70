// Script mode: one console command per drawn frame, answers on stdout, and the
// desktop's own commands:
//   screenshot FILE.png  the window as drawn, once its panels have settled
//   click NAME           moves the pointer onto a drawn widget and clicks it
//   key Enter|Escape|Tab|Shift+Tab
//                        the keyboard ("ok", or "ignored" when the screen
//                        does not take the key)
//   focus [NAME]         puts the keyboard's focus on a drawn control, as the
//                        arrow keys do; without a name, the focused one's name
//   drawn NAME           whether the widget was drawn in the last frame
//   where NAME           the top left corner it was drawn at, in window pixels
//   visible NAME         whether the widget and all its parents are shown
//   scale                layout units to screen units, as the renderer uses it
//   glyphs               shown characters the fonts lack ("ok" when none)
//   layout               controls of the shown panels that their panel clips
//                        (or that stick out of the window) or that overlap
//                        another control, as drawn in the last frame ("ok")
//   perf                 start-to-first-frame time
//   redraw N             N full frames, then the CPU time per frame
//   idle SECONDS         waits for events as the game does when played, then
//                        the CPU share and the frames drawn meanwhile
//   mem                  resident memory now and at its peak
//   resize W H           asks for a window size and waits until it is there
//   sound                clicks played so far and the music volume
#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>
#include <imgui.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <sstream>

#include "frontends/desktop/audio_openal.h"
#include "frontends/desktop/desktop_app.h"
#include "frontends/desktop/screenshot.h"
#include "frontends/desktop/timing.h"
#include "platform/fs.h"
#include "platform/numfmt.h"

namespace desk {
namespace {

std::string trim(const std::string& s) {
    size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return {};
    size_t e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

std::string fixed(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.3f", v);
    return buf;
}

}  // namespace

bool DesktopApp::load_script(std::string& err) {
    std::string why;
    auto text = ne::read_file(opt_.script, &why);
    if (!text) {
        err = "cannot read the script " + opt_.script + (why.empty() ? "" : ": " + why);
        return false;
    }
    lines_ = ne::split_lines(*text);
    return true;
}

void DesktopApp::say(const std::string& line) {
    std::cout << line << "\n";
    std::cout.flush();
}

void DesktopApp::script_before_new_frame() {
    // The pointer stays out of the window unless a click needs it, so no
    // hover highlight depends on where the X server left it.
    ImGuiIO& io = ImGui::GetIO();
    bool clicking = busy_ == Busy::Click;
    io.MousePos = clicking ? ImVec2(click_x_, click_y_) : ImVec2(-FLT_MAX, -FLT_MAX);
    io.MouseDown[0] = clicking && click_stage_ == 1;
}

void DesktopApp::script_before_swap() {
    if (busy_ != Busy::Shot) return;
    if (shot_wait_ > 0) {
        --shot_wait_;
        return;
    }
    if (renderer_.settling()) return;
    std::string e = write_screenshot(shot_path_, fb_w_, fb_h_);
    say(e.empty() ? "ok" : "error: " + e);
    busy_ = Busy::None;
}

void DesktopApp::script_after_frame() {
    switch (busy_) {
        case Busy::Shot: return;
        case Busy::Idle:
            ++idle_frames_;
            return;
        case Busy::Resize: {
            int w = 0, h = 0;
            glfwGetWindowSize(win_, &w, &h);
            if (w == resize_w_ && h == resize_h_) {
                say("ok");
            } else if (--resize_wait_ > 0) {
                return;
            } else {
                say("error: the window is " + std::to_string(w) + "x" + std::to_string(h));
            }
            busy_ = Busy::None;
            return;
        }
        case Busy::Click:
            // Over the widget, pressed, released: the release frame clicks.
            if (++click_stage_ < 3) return;
            say("ok");
            busy_ = Busy::None;
            return;
        case Busy::Redraw:
            redraw_ui_ += frame_ui_ms_;
            redraw_main_ += frame_main_ms_;
            if (--redraw_left_ > 0) {
                ui::note_change();  // every frame does the whole work
                return;
            }
            {
                double n = redraw_total_;
                double wall = wall_ms() - redraw_wall0_;
                say("frames " + std::to_string(redraw_total_) + " ui_cpu_ms " + fixed(redraw_ui_ / n) + " main_thread_cpu_ms " +
                    fixed(redraw_main_ / n) + " process_cpu_ms " + fixed((process_cpu_ms() - redraw_proc0_) / n) +
                    " wall_ms " + fixed(wall / n));
            }
            busy_ = Busy::None;
            return;
        case Busy::None: break;
    }
    if (next_line_ >= lines_.size()) {
        script_done_ = true;
        return;
    }
    std::string line = trim(lines_[next_line_]);
    // What looks at the drawn window waits until new panels have found their
    // size and place (the first frame of a panel only measures it).
    bool looks = line.rfind("click ", 0) == 0 || line.rfind("drawn ", 0) == 0 || line == "layout";
    if (looks && renderer_.settling()) return;
    ++next_line_;
    if (line.empty() || line[0] == '#') return;
    script_command(line);
}

void DesktopApp::script_idle_done() {
    double wall = wall_ms() - idle_wall0_;
    double cpu = process_cpu_ms() - idle_cpu0_;
    say("idle_s " + fixed(wall / 1000.0) + " cpu_percent " + fixed(wall > 0 ? 100.0 * cpu / wall : 0) + " frames " +
        std::to_string(idle_frames_));
    busy_ = Busy::None;
}

void DesktopApp::script_command(const std::string& line) {
    std::istringstream in(line);
    std::string cmd, arg;
    in >> cmd;
    std::getline(in, arg);
    arg = trim(arg);
    ne::Screen* scr = app_.screen();

    if (cmd == "screenshot") {
        if (arg.empty()) return say("error: screenshot needs a file name");
        shot_path_ = arg;
        shot_wait_ = 2;
        busy_ = Busy::Shot;
        return;
    }
    // A widget by console name (CLASS.FIELD) or by its name in the tree.
    auto widget = [&](bool caption_is_button) -> ui::Widget* {
        if (scr == nullptr) return nullptr;
        ui::Widget* w = scr->registry().find_widget(arg);
        if (w == nullptr) w = scr->root().find(arg);
        if (w && caption_is_button && w->kind() == ui::Kind::Label && w->parent() &&
            w->parent()->kind() == ui::Kind::Button)
            w = w->parent();
        return w;
    };
    if (cmd == "drawn" || cmd == "visible") {
        ui::Widget* w = widget(cmd == "drawn");
        if (w == nullptr) return say("error: unknown widget " + arg);
        ImVec2 at;
        bool yes = cmd == "drawn" ? renderer_.drawn_center(*w, at) : w->visible();
        return say(yes ? "true" : "false");
    }
    if (cmd == "where") {
        ui::Widget* w = widget(true);
        if (w == nullptr) return say("error: unknown widget " + arg);
        ImVec2 at;
        if (!renderer_.drawn_corner(*w, at)) return say("error: " + arg + " is not on screen");
        return say(std::to_string(static_cast<int>(std::lround(at.x))) + " " +
                   std::to_string(static_cast<int>(std::lround(at.y))));
    }
    // `where_end NAME`: the lower right corner, where a right-aligned figure ends.
    if (cmd == "where_end") {
        ui::Widget* w = widget(true);
        if (w == nullptr) return say("error: unknown widget " + arg);
        ImVec2 at;
        if (!renderer_.drawn_far_corner(*w, at)) return say("error: " + arg + " is not on screen");
        return say(std::to_string(static_cast<int>(std::lround(at.x))) + " " +
                   std::to_string(static_cast<int>(std::lround(at.y))));
    }
    if (cmd == "scale") return say(fixed(renderer_.scale()));
    if (cmd == "click") {
        ui::Widget* w = widget(true);
        if (w == nullptr) return say("error: unknown widget " + arg);
        ImVec2 at;
        if (!w->visible() || !renderer_.drawn_center(*w, at)) return say("error: " + arg + " is not on screen");
        click_x_ = at.x;
        click_y_ = at.y;
        click_stage_ = 0;
        busy_ = Busy::Click;
        return;
    }
    if (cmd == "focus") {
        if (arg.empty()) return say(renderer_.focused_name());
        ui::Widget* w = widget(true);
        if (w == nullptr) return say("error: unknown widget " + arg);
        return say(w->visible() && renderer_.focus(*w) ? "ok" : "error: " + arg + " is not on screen");
    }
    if (cmd == "key") {
        bool taken = false;
        if (arg == "Enter") taken = renderer_.key_enter();
        else if (arg == "Escape") taken = renderer_.key_escape();
        else if (arg == "Tab" || arg == "Shift+Tab") taken = renderer_.key_tab(arg != "Tab");
        else return say("error: key is Enter, Escape, Tab or Shift+Tab");
        return say(taken ? "ok" : "ignored");
    }
    if (cmd == "glyphs") {
        if (scr == nullptr) return say("error: no screen");
        auto missing = renderer_.missing_glyphs(scr->root());
        if (missing.empty()) return say("ok");
        std::string out = "missing:";
        for (auto& m : missing) out += " " + m + ";";
        return say(out);
    }
    if (cmd == "layout") {
        if (scr == nullptr) return say("error: no screen");
        auto problems = renderer_.layout_problems(scr->root());
        if (problems.empty()) return say("ok");
        std::string out = "problems:";
        for (size_t i = 0; i < problems.size() && i < 6; ++i) out += " " + problems[i] + ";";
        return say(out);
    }
    if (cmd == "perf") return say("first_frame_ms " + fixed(first_frame_ms_));
    if (cmd == "idle") {
        auto n = ne::parse_float(arg);
        if (!n || !(*n > 0 && *n <= 600)) return say("error: idle takes seconds 0..600");
        idle_until_ = wall_ms() + static_cast<double>(*n) * 1000.0;
        idle_cpu0_ = process_cpu_ms();
        idle_wall0_ = wall_ms();
        idle_frames_ = 0;
        idle_started_ = false;
        busy_ = Busy::Idle;
        return;
    }
    if (cmd == "resize") {
        std::istringstream sz(arg);
        int w = 0, h = 0;
        if (!(sz >> w >> h) || w < 100 || h < 100 || w > 10000 || h > 10000) return say("error: resize W H");
        resize_w_ = w;
        resize_h_ = h;
        resize_wait_ = 120;
        glfwSetWindowSize(win_, w, h);
        busy_ = Busy::Resize;
        return;
    }
    if (cmd == "sound") {
        if (audio_ == nullptr) return say("silent");
        return say("clicks " + std::to_string(audio_->clicks()) + " music_volume " + fixed(audio_->music_volume()));
    }
    if (cmd == "mem") {
        auto status = ne::read_file("/proc/self/status");
        auto field = [&](const char* key) -> std::string {
            if (!status) return "?";
            size_t at = status->find(key);
            if (at == std::string::npos) return "?";
            auto kb = ne::parse_int(status->substr(at + std::strlen(key), status->find('\n', at) - at - std::strlen(key) - 3));
            return kb ? fixed(static_cast<double>(*kb) / 1024.0) : "?";
        };
        ImFontAtlas* atlas = ImGui::GetIO().Fonts;
        return say("rss_mb " + field("VmRSS:") + " peak_mb " + field("VmHWM:") + " font_atlas " +
                   std::to_string(atlas->TexWidth) + "x" + std::to_string(atlas->TexHeight));
    }
    if (cmd == "redraw") {
        auto n = ne::parse_int(arg);
        if (!n || *n < 1 || *n > 100000) return say("error: redraw takes a frame count 1..100000");
        redraw_total_ = redraw_left_ = static_cast<int>(*n);
        redraw_ui_ = redraw_main_ = 0;
        redraw_proc0_ = process_cpu_ms();
        redraw_wall0_ = wall_ms();
        ui::note_change();
        busy_ = Busy::Redraw;
        return;
    }
    for (auto& out : console_.run(line)) say(out);
}

}  // namespace desk
