/*
 * Offers the rating panel to rich players and stores their answer. Update raises a flag once gold
 * passes 49,999,999; Rate_check shows the panel if the flag is up, the stored countdown has run
 * out and the stored answer is not 1.
 */
#include "menu/rate_game_offer.h"

#include <algorithm>
#include <string>

#include "core/logic.h"
#include "menu/store_links.h"
#include "platform/app.h"

void Rate_game_offer::Update() {
    if (log && log->gold > 49999999) rate_success = true;
}

void Rate_game_offer::Rate_check() {
    ne::Prefs& prefs = *app->services().prefs;
    // Asked every month: the keys are made once.
    static const std::string count_key = "rate_count", rate_key = "rate";
    // A count of another type than an integer counts as none.
    auto stored = prefs.GetInt(count_key);
    // The clamp keeps a negative stored count from sinking past -1. After a prompt stores 75, the
    // 75th later check reaches 0 and may ask again.
    rate_count = stored ? std::max(*stored, 0) - 1 : -1;
    prefs.SetInt(count_key, rate_count);
    if (prefs.GetInt(rate_key) == 1) return;
    if (rate_count > 0) return;
    if (!rate_success) return;
    if (rate_tbl) rate_tbl->Show();
    rate_count = 75;
    prefs.SetInt(count_key, 75);
}

void Rate_game_offer::Later() {
    if (rate_tbl) rate_tbl->Hide();
    rate_success = false;
}

void Rate_game_offer::Never() {
    if (rate_tbl) rate_tbl->Hide();
    ne::Prefs& prefs = *app->services().prefs;
    prefs.SetInt("rate", 1);
    if (prefs.HasKey("rate_count")) prefs.DeleteKey("rate_count");
}

void Rate_game_offer::Rate() {
    if (store) {
        std::string url = store->this_game();
        if (!url.empty()) app->services().links->open(url);
    }
    app->services().prefs->SetInt("rate", 1);
    if (rate_tbl) rate_tbl->Hide();
}
