// Script mode: one console command per drawn frame, answers on stdout, and the
// desktop's own commands:
//   screenshot FILE.png  the window as drawn, once its panels have settled
//   click NAME           moves the pointer onto a drawn widget and clicks it
//   key Enter|Escape     the keyboard shortcuts ("ok", or "ignored" when the
//                        screen does not take the key)
//   glyphs               shown characters the fonts lack ("ok" when none)
//   perf                 start-to-first-frame time
//   redraw N             N full frames, then the CPU time per frame
#include <imgui.h>

#include <cfloat>
#include <cstdio>
#include <iostream>
#include <sstream>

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
    if (busy_ != Busy::Click) return;
    ImGuiIO& io = ImGui::GetIO();
    io.MousePos = ImVec2(click_x_, click_y_);
    io.MouseDown[0] = click_stage_ == 1;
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
        case Busy::Click:
            // Over the widget, pressed, released: the release frame clicks.
            if (++click_stage_ < 3) return;
            ImGui::GetIO().MousePos = ImVec2(-FLT_MAX, -FLT_MAX);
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
    std::string line = trim(lines_[next_line_++]);
    if (line.empty() || line[0] == '#') return;
    script_command(line);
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
    if (cmd == "click") {
        if (scr == nullptr) return say("error: no screen");
        ui::Widget* w = scr->registry().find_widget(arg);
        if (w == nullptr) w = scr->root().find(arg);
        if (w == nullptr) return say("error: unknown widget " + arg);
        // A caption stands for its button.
        if (w->kind() == ui::Kind::Label && w->parent() && w->parent()->kind() == ui::Kind::Button) w = w->parent();
        ImVec2 at;
        if (!w->visible() || !renderer_.drawn_center(w, at)) return say("error: " + arg + " is not on screen");
        click_x_ = at.x;
        click_y_ = at.y;
        click_stage_ = 0;
        busy_ = Busy::Click;
        return;
    }
    if (cmd == "key") {
        bool taken = false;
        if (arg == "Enter") taken = renderer_.key_enter();
        else if (arg == "Escape") taken = renderer_.key_escape();
        else return say("error: key is Enter or Escape");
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
    if (cmd == "perf") return say("first_frame_ms " + fixed(first_frame_ms_));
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
