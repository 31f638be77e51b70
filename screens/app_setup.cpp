#include "screens/app_setup.h"

#include <limits>
#include <nlohmann/json.hpp>

#include "lang/project_texts.h"
#include "platform/fs.h"
#include "save/platform_setter.h"
#include "screens/gameplay.h"
#include "screens/title.h"

namespace ne {

// Another copy of the game may be writing the settings, and a damaged file is
// that copy's to deal with. Nothing stored gives English.
MemoryPrefs stored_language(const std::string& dir) {
    MemoryPrefs prefs;
    FileRead file = read_regular_file(dir + "/prefs.json", kPrefsFileLimit);
    if (!file.text) return prefs;
    nlohmann::json j = nlohmann::json::parse(*file.text, nullptr, false);
    if (!j.is_object()) return prefs;
    auto it = j.find("Language");
    if (it != j.end() && it->is_number_integer()) {
        auto v = it->get<int64_t>();
        if (v >= 0 && v <= std::numeric_limits<int>::max()) prefs.SetInt("Language", static_cast<int>(v));
    }
    return prefs;
}

std::string setup_app(App& app, const AppOptions& opt) {
    auto& sv = app.services();
    sv.random.reseed(opt.seed);
    sv.data_dir = opt.data_dir.empty() ? default_data_dir() : opt.data_dir;
    while (sv.data_dir.size() > 1 && sv.data_dir.back() == '/') sv.data_dir.pop_back();
    Wording why;
    if (!ensure_dir(sv.data_dir, nullptr, &why)) return project_text(nullptr, why);
    // One copy of the game per folder. Runs with settings in memory (tests,
    // the browser) share no folder with another copy and take no lock.
    if (!opt.memory_prefs && !sv.data_lock.acquire(sv.data_dir, nullptr, &why)) {
        MemoryPrefs chosen = stored_language(sv.data_dir);
        return project_text(&chosen, why);
    }
    Platform_setter::platform = opt.platform == "web" ? Platform_setter::Platforms::web : Platform_setter::Platforms::android;
    if (!opt.memory_prefs) sv.prefs = make_file_prefs(sv.data_dir);
    app.register_screen("title", make_title_screen);
    app.register_screen("gameplay", make_gameplay_screen);
    return {};
}

}  // namespace ne
