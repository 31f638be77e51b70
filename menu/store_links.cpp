/*
 * Fills the store addresses from settings.json by walking a table that pairs each JSON key with a
 * Store_links member. A missing file quietly gives empty addresses, while an unreadable or
 * malformed one also gives a warning. The banner's Download opens its page through the controller,
 * which holds the loaded links.
 */
#include "menu/store_links.h"

#include <nlohmann/json.hpp>

#include "menu/start_scene_contoler.h"
#include "platform/fs.h"
#include "platform/log.h"

namespace {

struct Entry {
    const char* key;
    std::string Store_links::*field;
};
const Entry kEntries[] = {
    {"store_app_page", &Store_links::app_page},     {"application_id", &Store_links::app_id},
    {"developer_page", &Store_links::dev_page},     {"other_game_page", &Store_links::other_game},
    {"second_game_page", &Store_links::second_game},
};

}  // namespace

Store_links load_store_links(const std::string& data_dir) {
    Store_links links;
    std::string path = data_dir + "/settings.json";
    ne::FileRead file = ne::read_regular_file(path, ne::kSettingsFileLimit);
    if (file.problem == ne::ReadProblem::Missing) return links;
    // Returns a fresh object, not the partly filled one: if the third key holds a number, the two
    // addresses already read are dropped as well.
    auto bad = [&](const std::string& why) {
        ne::warn(path + ": " + why + "; the store links are off");
        return Store_links{};
    };
    if (!file.text) return bad(file.error);
    const std::string* text = &*file.text;
    nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
    if (j.is_discarded()) return bad("not valid JSON");
    if (!j.is_object()) return bad("not a JSON object");
    for (const Entry& e : kEntries) {
        auto it = j.find(e.key);
        if (it == j.end()) continue;
        if (!it->is_string()) return bad(std::string("\"") + e.key + "\" is not a text");
        links.*e.field = it->get<std::string>();
    }
    return links;
}

void Game_banner::Download() {
    if (start) start->open_page(start->store_links().second_game);
}
