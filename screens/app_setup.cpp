#include "screens/app_setup.h"

#include "platform/fs.h"
#include "save/platform_setter.h"
#include "screens/gameplay.h"
#include "screens/title.h"

namespace ne {

std::string setup_app(App& app, const AppOptions& opt) {
    auto& sv = app.services();
    sv.random.reseed(opt.seed);
    sv.data_dir = opt.data_dir.empty() ? default_data_dir() : opt.data_dir;
    while (sv.data_dir.size() > 1 && sv.data_dir.back() == '/') sv.data_dir.pop_back();
    std::string err;
    if (!ensure_dir(sv.data_dir, &err)) return err;
    // One copy of the game per folder. Runs with settings in memory (tests,
    // the browser) share no folder with another copy and take no lock.
    if (!opt.memory_prefs && !sv.data_lock.acquire(sv.data_dir, &err)) return err;
    Platform_setter::platform = opt.platform == "web" ? Platform_setter::Platforms::web : Platform_setter::Platforms::android;
    if (!opt.memory_prefs) sv.prefs = make_file_prefs(sv.data_dir);
    app.register_screen("title", make_title_screen);
    app.register_screen("gameplay", make_gameplay_screen);
    return {};
}

}  // namespace ne
