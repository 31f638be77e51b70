// The asset and field tables against what is checked in beside them: the fuzz
// dictionaries and the list of the save file's lines are written from the
// tables and must match their copies, and every row of the field table must
// reach a value of its own.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "save/saved_objects.h"
#include "tests/fuzz/dictionaries.h"

namespace {

std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(SavedTables, CheckedInCopiesMatchTheTables) {
    struct Case {
        const char* file;  // in the source tree
        std::string (*write)();
    } cases[] = {
        {"tests/fuzz/fuzz_console.dict", fuzz::console_dictionary},
        {"tests/fuzz/fuzz_web_record.dict", fuzz::web_record_dictionary},
        {"tests/saved_fields.txt", fuzz::saved_field_list},
    };
    for (const Case& c : cases) {
        std::string want = c.write();
        std::string have = read_file(std::string(NESTEGG_SOURCE_DIR) + "/" + c.file);
        if (want == have) continue;
        // The tables' version in the temporary folder, for a look at the difference.
        std::string fresh = (std::filesystem::temp_directory_path() /
                             (std::string(c.file).substr(std::string(c.file).rfind('/') + 1) + ".new"))
                                .string();
        std::ofstream(fresh, std::ios::binary) << want;
        ADD_FAILURE() << c.file << " differs from what the tables give; the tables' version is in " << fresh;
    }
}

TEST(SavedTables, EveryRowReachesItsOwnValue) {
    Saved_objects o;
    SaveRefs r = o.refs();
    std::set<const void*> seen;
    std::set<std::string> names;
    for (const SavedField& f : kSavedFields) {
        const void* p = saved_field_address(f, r);
        ASSERT_NE(p, nullptr) << f.name;
        // The file repeats a pair of values; every other row is a value of its own.
        EXPECT_EQ(seen.insert(p).second, f.in_record) << f.name;
        if (f.in_record) {
            EXPECT_TRUE(names.insert(f.name).second) << f.name;
        }
    }
    // A record keeps each value where its row says, and gives it back there.
    for (size_t i = 0; i < kSavedFields.size(); ++i) {
        const SavedField& f = kSavedFields[i];
        if (f.type != SavedType::I32 || !f.in_record) continue;
        *static_cast<int32_t*>(saved_field_address(f, r)) = static_cast<int32_t>(i) + 1;
    }
    Game_data d = game_data_from(r);
    for (size_t row : kRecordRows)
        if (kSavedFields[row].type == SavedType::I32) {
            EXPECT_EQ(*static_cast<const int32_t*>(record_value(d, row)), static_cast<int32_t>(row) + 1)
                << kSavedFields[row].name;
        }
}

}  // namespace
