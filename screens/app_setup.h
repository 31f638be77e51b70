#pragma once
// The composition root: the platform services from the program's options and
// the two screens. Every frontend (console, desktop, browser) starts here.
#include <cstdint>
#include <string>

#include "platform/app.h"
#include "platform/prefs.h"

namespace ne {

struct AppOptions {
    uint64_t seed = 1;
    std::string data_dir;       // empty: the platform's
    std::string platform = "android";
    bool memory_prefs = false;  // tests and the browser's own store: keep preferences in memory only
    // A game link to open on the title screen (also made from --day or
    // --seed with --difficulty).
    std::string link;
    // The link may replace a saved game (the saved one is kept aside); the
    // console, which cannot ask, refuses it otherwise.
    bool replace = false;
    // The link's game is raced from its first month, the sharer's net worth
    // beside the player's, instead of replayed to where the sharer stopped.
    bool race = false;
};

// Sets up the app's services from the options and registers both screens.
// Returns an error text, or empty on success.
std::string setup_app(App& app, const AppOptions& opt);

// The language the settings in `dir` choose (and nothing else), read without
// touching them: for the words of a copy that was refused the folder.
MemoryPrefs stored_language(const std::string& dir);

}  // namespace ne
