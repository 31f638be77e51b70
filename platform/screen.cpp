#include "platform/screen.h"

namespace ne {

Screen::Screen(App& app, std::string name)
    : app_(app), name_(std::move(name)), root_(std::make_unique<ui::Widget>(ui::Kind::Node, "root")) {}

Screen::~Screen() = default;

int Screen::add_steps(std::function<void()> first_frame, std::function<void()> every_frame) {
    int h = next_handle_++;
    steps_.push_back({h, std::move(first_frame), std::move(every_frame), false, false});
    return h;
}

void Screen::remove_steps(int handle) {
    for (auto& s : steps_)
        if (s.handle == handle) {
            s.dead = true;
            any_dead_ = true;
        }
}

void Screen::rerun_first_frame_steps() {
    for (auto& s : steps_) s.started = false;
}

void Screen::at_end_of_frame(std::function<void()> fn) { end_of_frame_.push_back(std::move(fn)); }

void Screen::frame() {
    // Index loops: steps may be added while they run; they go at the end of
    // the deque, which keeps the running step's function where it is.
    // A deque keeps its elements in place as it grows, so a reference to the
    // running step stays good while the step adds others.
    for (size_t i = 0; i < steps_.size(); ++i) {
        Steps& st = steps_[i];
        if (st.dead || st.started) continue;
        st.started = true;
        if (st.first) st.first();
    }
    for (size_t i = 0; i < steps_.size(); ++i) {
        Steps& st = steps_[i];
        if (st.dead || !st.started) continue;
        if (st.every) st.every();
    }
    while (!end_of_frame_.empty()) {
        auto work = std::move(end_of_frame_);
        end_of_frame_.clear();
        for (auto& fn : work) fn();
    }
    if (any_dead_) {
        any_dead_ = false;
        std::deque<Steps> alive;
        for (auto& s : steps_)
            if (!s.dead) alive.push_back(std::move(s));
        steps_ = std::move(alive);
    }
    ++frames_;
}

}  // namespace ne
