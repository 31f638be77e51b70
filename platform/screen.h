#pragma once
// A screen: its widget tree, its objects' lifecycle steps and what the console
// can reach. Creation steps run while the screen is built; first-frame steps
// once, in the screen's first frame (or the first frame after they were added);
// every-frame refreshes each frame; end-of-frame work after them.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/registry.h"
#include "platform/ui.h"

namespace ne {

class App;

class Screen {
public:
    Screen(App& app, std::string name);
    virtual ~Screen();
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

    const std::string& name() const { return name_; }
    App& app() { return app_; }
    ui::Widget& root() { return *root_; }
    Registry& registry() { return registry_; }

    // Returns a handle for remove_steps (rows that come and go).
    int add_steps(std::function<void()> first_frame, std::function<void()> every_frame);
    void remove_steps(int handle);
    // Runs after this frame's refreshes (deferred destruction of rows).
    void at_end_of_frame(std::function<void()> fn);

    void frame();
    uint64_t frames() const { return frames_; }
    // The first-frame steps run again in the next frame, as on a new screen:
    // a screen reused for another game binds and refreshes from scratch.
    void rerun_first_frame_steps();

    // The current game as one JSON text (the web save record's form).
    virtual std::string state_json() { return "{}"; }
    // Whether the screen holds what is lost when the program ends now (the
    // game screen: what the player did since the month began).
    virtual bool unsaved() { return false; }

    // A resource the platform could not give at once has arrived (the browser
    // fetches language files): a screen that reads resources reads them again.
    std::function<void()> on_resources_added;

    // Layout scaler: the size in layout units the screen is scaled to fit.
    float ref_width = 1280, ref_height = 800;

private:
    struct Steps {
        int handle;
        std::function<void()> first, every;
        bool started = false;
        bool dead = false;
    };
    App& app_;
    std::string name_;
    std::unique_ptr<ui::Widget> root_;
    Registry registry_;
    // Each step in a room of its own: steps added while a step runs leave the
    // running one in place.
    std::vector<std::unique_ptr<Steps>> steps_;
    bool any_dead_ = false;
    bool any_unstarted_ = false;  // a first-frame step is waiting
    std::vector<std::function<void()>> end_of_frame_;
    int next_handle_ = 1;
    uint64_t frames_ = 0;
};

}  // namespace ne
