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
        auto j = nlohmann::ordered_json::parse(text);
        EXPECT_EQ(j.dump(), text) << c.what;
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
    EXPECT_EQ(j.at("maxhealth"), 100.0);
}

}  // namespace
