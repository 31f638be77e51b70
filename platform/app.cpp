#include "platform/app.h"

#include "platform/log.h"

namespace ne {

App::App() = default;
App::~App() = default;

bool App::start(const std::string& name) {
    auto it = factories_.find(name);
    if (it == factories_.end()) {
        warn("no screen named " + name);
        return false;
    }
    if (keep_leaving && screen_) keep_leaving(screen_);
    screen_.reset();  // the old screen's objects go before the new ones are built
    ++screens_built_;
    screen_ = it->second(*this);
    return screen_ != nullptr;
}

std::unique_ptr<Screen> App::resume(std::unique_ptr<Screen> kept) {
    std::unique_ptr<Screen> was = std::move(screen_);
    screen_ = std::move(kept);
    return was;
}

void App::frame() {
    if (screen_) screen_->frame();
    if (!pending_.empty()) {
        std::string next = std::move(pending_);
        pending_.clear();
        start(next);
    }
    if (later_) {
        std::function<void()> f = std::move(later_);
        later_ = nullptr;
        f();
    }
}

void App::settle() {
    // Counted, not compared by address: the new screen may be built where the
    // old one was.
    for (int i = 0; i < 8; ++i) {
        uint64_t before = screens_built_;
        frame();
        if (screens_built_ == before) break;
    }
}

}  // namespace ne
