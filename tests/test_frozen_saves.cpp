// Saved games a player already holds must read the same in every later
// release. The save file has no version: its lines mean what their place says,
// so a row added to, moved in or dropped from the field table would shift every
// value after it without an error. The copies in tests/frozen were written by a
// real game (a business, a loan, a deposit, purchase lots, a sale) and each must
// load to its checked-in state, value by value.
//
// When this fails after a change to save/fields.def or core/assets.def, the
// change misreads old saves: keep the design's fields as they are and put the
// game's own new state in a file beside the save (as the origin, the past
// games and the life history are).
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>
#include <string>

#include "save/game_data.h"
#include "save/saved_objects.h"

namespace {

std::string read_frozen(const std::string& name) {
    std::ifstream in(std::string(NESTEGG_SOURCE_DIR) + "/tests/frozen/" + name, std::ios::binary);
    EXPECT_TRUE(in.good()) << "missing tests/frozen/" << name;
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Every loaded value under its name: the record's keys and the revenue
// history, which only the file keeps.
nlohmann::json state_of(Saved_objects& o) {
    std::string text;
    write_record_text(o.refs(), text);
    nlohmann::json state = nlohmann::json::parse(text);
    state["av_revenue"] = nlohmann::json::array();
    for (int32_t v : o.bus.av_revenue) state["av_revenue"].push_back(v);
    return state;
}

// One failure per value that differs, missing or extra, so the message names
// the first field a shifted table misreads.
void expect_same_values(const nlohmann::json& want, const nlohmann::json& have, const std::string& what) {
    ASSERT_TRUE(want.is_object()) << what;
    for (const auto& [key, value] : want.items()) {
        if (!have.contains(key)) {
            ADD_FAILURE() << what << ": no value for " << key;
        } else if (have[key] != value) {
            ADD_FAILURE() << what << ": " << key << " is " << have[key].dump() << ", was " << value.dump();
        }
    }
    for (const auto& [key, value] : have.items())
        if (!want.contains(key)) ADD_FAILURE() << what << ": new value " << key << " = " << value.dump();
}

TEST(FrozenSaves, OldCopiesLoadToTheirCheckedInState) {
    const nlohmann::json want = nlohmann::json::parse(read_frozen("state.json"));

    {
        Saved_objects o;
        SaveFileRead read = read_save_file(read_frozen("save_file.txt"), o.refs());
        EXPECT_TRUE(read.complete) << read.error;
        EXPECT_TRUE(read.notes.empty());
        EXPECT_TRUE(bring_loaded_values_into_range(o.refs()).empty());
        expect_same_values(want, state_of(o), "save_file.txt");
    }
    {
        Saved_objects o;
        std::string error;
        std::optional<Game_data> d = game_data_from_json(read_frozen("web_record.json"), &error);
        ASSERT_TRUE(d.has_value()) << error;
        game_data_restore(std::move(*d), o.refs());
        EXPECT_TRUE(bring_loaded_values_into_range(o.refs()).empty());
        // The record keeps no revenue history; everything else is the file's.
        nlohmann::json want_record = want;
        want_record["av_revenue"] = nlohmann::json::array();
        expect_same_values(want_record, state_of(o), "web_record.json");
    }
}

// Written again, each copy comes back byte for byte: the writer keeps the
// format the readers above were frozen with.
TEST(FrozenSaves, WritingALoadedCopyGivesItBack) {
    Saved_objects file;
    read_save_file(read_frozen("save_file.txt"), file.refs());
    EXPECT_EQ(save_file_text(file.refs()), read_frozen("save_file.txt"));

    Saved_objects record;
    std::optional<Game_data> d = game_data_from_json(read_frozen("web_record.json"));
    ASSERT_TRUE(d.has_value());
    game_data_restore(std::move(*d), record.refs());
    std::string text;
    write_record_text(record.refs(), text);
    EXPECT_EQ(text, read_frozen("web_record.json"));
}

}  // namespace
