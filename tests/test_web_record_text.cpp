// The web record's text is exactly what the JSON library writes for the same
// values: reading it and writing it again changes nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "save/game_data.h"
#include "save/saved_objects.h"

namespace {

TEST(WebRecordText, IsTheLibrarysOwnForm) {
    struct Case {
        const char* what;
        void (*fill)(Saved_objects&);
    };
    const Case cases[] = {
        {"a new game", [](Saved_objects&) {}},
        {"extreme and odd values",
         [](Saved_objects& g) {
             g.log.gold = std::numeric_limits<int64_t>::min();
             g.bank.lended = std::numeric_limits<int64_t>::max();
             g.log.btc = std::numeric_limits<int32_t>::min();
             // No float is exactly -0.15, so the digits written must be the ones the library picks
             // again for the number it reads back.
             g.log.btc_insider = -0.15f;
             g.pers.health = std::numeric_limits<float>::infinity();  // no JSON number: null
             g.pers.happiness = std::nanf("");
             g.pers.maxhappy = 1e-7f;
             g.bus.max_rev_percent = 3.4e38f;
             g.bus.business_open = true;
             g.log.forecast_tried = true;
             g.log.btc_av_price = {70000, -36000, 0};
             g.log.finance_av_count = {1};
             for (int i = 0; i < 25; ++i) g.graph.steel_prices[i] = -i * 1000003;
         }},
    };
    for (const Case& c : cases) {
        Saved_objects g;
        c.fill(g);
        std::string text = game_data_to_json(game_data_from(g.refs()));
        // ordered_json keeps the keys in the order they were read. Plain json would sort them, and
        // the dump could then differ from a correct text.
        auto j = nlohmann::ordered_json::parse(text);
        EXPECT_EQ(j.dump(), text) << c.what;
        // Only top-level keys count: a list is one key however many entries it has, so both cases
        // must give the same number.
        EXPECT_EQ(j.size(), 144u) << c.what;
        // Written straight from the objects into a buffer that held a longer
        // text (the month's save reuses one): the same text.
        std::string direct(5000, 'x');
        write_record_text(g.refs(), direct);
        EXPECT_EQ(direct, text) << c.what;
    }
}

TEST(WebRecordText, NonFiniteFloatsAreNull) {
    Saved_objects g;
    g.pers.health = -std::numeric_limits<float>::infinity();
    auto j = nlohmann::json::parse(game_data_to_json(game_data_from(g.refs())));
    EXPECT_TRUE(j.at("health").is_null());
    // A finite float in the same record stays a number; null is only for a value that JSON cannot
    // write.
    EXPECT_EQ(j.at("maxhealth"), 100.0);
}

// The month's start kept as values answers exactly what comparing the two
// texts would: floats of other bits that read the same count as the same.
TEST(WebRecordText, KeptValuesTellTheSameAsTheTexts) {
    struct Case {
        const char* what;
        void (*before)(Saved_objects&);
        void (*after)(Saved_objects&);
    };
    const auto none = [](Saved_objects&) {};
    const Case cases[] = {
        {"nothing done", none, none},
        {"cash spent", none, [](Saved_objects& g) { g.log.gold -= 1; }},
        {"a month later", none, [](Saved_objects& g) { g.date.mon += 1; }},
        {"a switch turned", none, [](Saved_objects& g) { g.bus.business_open = true; }},
        {"a bar moved", none, [](Saved_objects& g) { g.pers.health -= 0.5f; }},
        {"one NaN for another", [](Saved_objects& g) { g.pers.happiness = std::nanf("1"); },
         [](Saved_objects& g) { g.pers.happiness = -std::nanf("2"); }},
        {"infinity for NaN", [](Saved_objects& g) { g.pers.health = std::numeric_limits<float>::infinity(); },
         [](Saved_objects& g) { g.pers.health = std::nanf(""); }},
        {"zero's sign", none, [](Saved_objects& g) { g.log.btc_insider = -0.0f; }},
        {"a lot bought", none, [](Saved_objects& g) { g.log.btc_av_price.push_back(0); }},
        {"a lot's price", [](Saved_objects& g) { g.log.btc_av_price = {5, 6}; },
         [](Saved_objects& g) { g.log.btc_av_price = {5, 7}; }},
        {"an entry moved to the next list",
         [](Saved_objects& g) {
             // Run together, both states read 1, 2: here as {1, 2} and {}, afterwards as {1} and
             // {2}. Only where each list ends tells them apart, so comparing the entries without
             // the lengths would miss the change.
             g.log.btc_av_price = {1, 2};
             g.log.btc_av_count = {};
         },
         [](Saved_objects& g) {
             g.log.btc_av_price = {1};
             g.log.btc_av_count = {2};
         }},
        {"a chart's point", none, [](Saved_objects& g) { g.graph.steel_prices[24] = 9; }},
    };
    for (const Case& c : cases) {
        Saved_objects g;
        c.before(g);
        Record_values kept;
        // The kept values and the first text are both taken before the change, which edits g in
        // place. If kept only pointed into g, it would follow the change and spent cash would go
        // unseen.
        take_record_values(g.refs(), kept);
        const std::string then = game_data_to_json(game_data_from(g.refs()));
        c.after(g);
        const std::string now = game_data_to_json(game_data_from(g.refs()));
        // The expected answer comes from the two texts, not from the table. A plain float
        // comparison would not do: NaN never equals itself, yet two NaNs both read null and must
        // count as the same record.
        EXPECT_EQ(same_record(g.refs(), kept), now == then) << c.what;
    }
    Saved_objects g;
    // Empty kept values must not match even a new game, so a caller that has kept nothing is told
    // the record differs.
    EXPECT_FALSE(same_record(g.refs(), Record_values{})) << "nothing kept yet";
}

}  // namespace
