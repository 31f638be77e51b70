#include "platform/screen.h"

#include <algorithm>

namespace ne {

Screen::Screen(App& app, std::string name)
    : app_(app), name_(std::move(name)), root_(std::make_unique<ui::Widget>(ui::Kind::Node, "root")) {}

Screen::~Screen() = default;

int Screen::add_steps(std::function<void()> first_frame, std::function<void()> every_frame) {
    int h = next_handle_++;
    steps_.push_back(std::make_unique<Steps>(Steps{h, std::move(first_frame), std::move(every_frame), false, false}));
    any_unstarted_ = true;
    return h;
}

void Screen::remove_steps(int handle) {
    for (auto& s : steps_)
        if (s->handle == handle) {
            s->dead = true;
            any_dead_ = true;
        }
}

void Screen::rerun_first_frame_steps() {
    for (auto& s : steps_) s->started = false;
    any_unstarted_ = true;
}

void Screen::at_end_of_frame(std::function<void()> fn) { end_of_frame_.push_back(std::move(fn)); }

void Screen::frame() {
    // Index loops: steps may be added while they run; they go at the end, and
    // the running step stays where it is. Steps added by the first-frame
    // steps start in this frame; those added by the refreshes, in the next.
    if (any_unstarted_) {
        for (size_t i = 0; i < steps_.size(); ++i) {
            Steps& st = *steps_[i];
            if (st.dead || st.started) continue;
            st.started = true;
            if (st.first) st.first();
        }
        any_unstarted_ = false;
    }
    for (size_t i = 0; i < steps_.size(); ++i) {
        Steps& st = *steps_[i];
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
        steps_.erase(std::remove_if(steps_.begin(), steps_.end(), [](const auto& s) { return s->dead; }), steps_.end());
    }
    ++frames_;
}

}  // namespace ne
