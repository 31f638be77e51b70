// The month's save texts, written in place into reused rooms, are the texts
// the plain forms of their values give: the save file's lines as each value
// prints on its own, the web record as the JSON library writes it.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "game_fixture.h"
#include "platform/numfmt.h"
#include "platform/prefs.h"
#include "save/float_texts.h"
#include "save/game_data.h"
#include "save/life_history.h"
#include "save/saved_fields.h"
#include "save/saved_objects.h"
#include "save/text_room.h"
#include "headless/lab_game.h"
#include "headless/strategies.h"

namespace {

template <class T>
std::string digits_of(T v) {
    char buf[24];
    return std::string(buf, std::to_chars(buf, buf + sizeof buf, v).ptr);
}
template <class T, char* (*put)(char*, T)>
std::string put_of(T v) {
    char buf[24];
    return std::string(buf, put(buf, v));
}

TEST(SaveTextNumbers, TheDigitsStdToCharsWrites) {
    std::vector<int64_t> values{0, 1, -1};
    // Every length's first and last number, both signs, and the type limits.
    int64_t p = 1;
    for (int digits = 1; digits <= 18; ++digits) {
        p *= 10;
        for (int64_t v : {p - 1, p, p + 1}) values.insert(values.end(), {v, -v});
    }
    for (int64_t v : {int64_t{std::numeric_limits<int32_t>::min()}, int64_t{std::numeric_limits<int32_t>::max()},
                      int64_t{std::numeric_limits<uint32_t>::max()}, int64_t{std::numeric_limits<uint32_t>::max()} + 1,
                      std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max()})
        values.push_back(v);
    // And many numbers of every size.
    std::mt19937_64 rng(27);
    for (int i = 0; i < 200000; ++i) values.push_back(static_cast<int64_t>(rng()) >> (rng() % 64));
    for (int64_t v : values) {
        EXPECT_EQ((put_of<int64_t, save_text::put_i64>(v)), digits_of(v)) << v;
        if (v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max()) {
            const auto v32 = static_cast<int32_t>(v);
            EXPECT_EQ((put_of<int32_t, save_text::put_i32>(v32)), digits_of(v32)) << v;
        }
        if (v >= 0) {
            EXPECT_EQ((put_of<uint64_t, save_text::put_u64>(static_cast<uint64_t>(v))), digits_of(v)) << v;
        }
    }
    EXPECT_EQ((put_of<uint64_t, save_text::put_u64>(std::numeric_limits<uint64_t>::max())), "18446744073709551615");
}

// The file as its lines were first written, one string per line: the plain
// form the in-place writer must keep to.
std::string plain_file_text(const SaveRefs& r) {
    std::string out;
    visit_saved_values(r, [&out](const auto& v) {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, float>) out += ne::fmt_float(v);
        else if constexpr (std::is_same_v<T, bool>) out += v ? "True" : "False";
        else out += std::to_string(v);
        out += '\n';
    });
    auto list = [&out](const auto& l, bool counted) {
        if (counted) out += std::to_string(l.size()) + '\n';
        for (int32_t v : l) out += std::to_string(v) + '\n';
    };
    for (const AssetRow& a : kAssetTable) list(r.graph->*members_of(a).history, false);
    for (const AssetRow& a : kAssetTable) {
        list(r.log->*members_of(a).lot_values, true);
        list(r.log->*members_of(a).lot_counts, true);
    }
    list(r.bus->av_revenue, true);
    return out;
}

// A float in the record as the library writes the shortest decimal that
// reads back to it (JSON has no infinity or NaN: null).
std::string plain_record_float(float f) {
    if (!std::isfinite(f)) return "null";
    char buf[32];
    for (int prec = 6; prec <= 9; ++prec) {
        std::snprintf(buf, sizeof buf, "%.*g", prec, static_cast<double>(f));
        if (std::strtof(buf, nullptr) == f) break;
    }
    const double d = std::strtod(buf, nullptr);
    return nlohmann::json(static_cast<float>(d) == f ? d : static_cast<double>(f)).dump();
}

// Both texts written into rooms that held the previous month's, against the
// plain forms; the record's floats each against its own plain form.
void expect_plain_texts(const SaveRefs& r, std::string& file, std::string& record, const std::string& what) {
    write_save_file_text(r, file);
    EXPECT_EQ(file, plain_file_text(r)) << what;
    write_record_text(r, record);
    const auto j = nlohmann::ordered_json::parse(record);
    EXPECT_EQ(j.dump(), record) << what;
    EXPECT_EQ(record, game_data_to_json(game_data_from(r))) << what;
    for (size_t row : kRecordRows) {
        const SavedField& f = kSavedFields[row];
        if (f.type != SavedType::F32) continue;
        const float v = *static_cast<const float*>(saved_field_address(f, r));
        EXPECT_EQ(j.at(f.name).dump(), plain_record_float(v)) << what << ": " << f.name;
    }
}

// The float texts made without printf are printf's, for floats of every
// size and kind (every bit pattern was compared once outside the tests).
TEST(SaveTexts, FloatTextsAsPrintfMakesThem) {
    std::vector<float> floats{0.0f, -0.0f, 0.1f, 0.15f, 87.5f, 1e7f, 9999999.f, 12345678.f, 1e-5f, 1e-45f, 3.4028235e38f,
                              std::nanf(""), std::numeric_limits<float>::infinity(),
                              -std::numeric_limits<float>::infinity(), std::numeric_limits<float>::min()};
    std::mt19937 rng(11);
    for (int i = 0; i < 200000; ++i) {
        const uint32_t bits = rng();
        float v;
        std::memcpy(&v, &bits, sizeof v);
        floats.push_back(v);
        floats.push_back(static_cast<float>(static_cast<int32_t>(rng() % 200001) - 100000) / 100.0f);  // the game's kind
    }
    for (float v : floats) {
        uint32_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        ASSERT_EQ(save_text::file_float_text(v), ne::fmt_float(v)) << std::hex << bits;
        ASSERT_EQ(save_text::record_float_text(v), plain_record_float(v)) << std::hex << bits;
    }
}

TEST(SaveTexts, OddValuesAsTheirPlainForms) {
    const float inf = std::numeric_limits<float>::infinity();
    const float odd_floats[] = {std::nanf(""), -std::nanf("7"), inf, -inf, -0.0f, 0.0f,
                                std::numeric_limits<float>::denorm_min(), -std::numeric_limits<float>::min(),
                                std::numeric_limits<float>::max(), -std::numeric_limits<float>::max(),
                                std::numeric_limits<float>::epsilon(), 0.1f, 1e7f, 12345678.f, 1e-5f, 0.15f};
    Saved_objects g;
    std::string file(9000, 'x'), record(9000, 'x');
    expect_plain_texts(g.refs(), file, record, "a new game");
    g.log.gold = std::numeric_limits<int64_t>::min();
    g.bank.lended = std::numeric_limits<int64_t>::max();
    g.bank.maxloan = -1;
    g.log.btc = std::numeric_limits<int32_t>::min();
    g.log.steel = std::numeric_limits<int32_t>::max();
    g.bus.business_open = true;
    g.log.btc_av_price.assign(3000, std::numeric_limits<int32_t>::min());
    g.log.finance_av_count = {0, -1, 1};
    g.bus.av_revenue = {std::numeric_limits<int32_t>::max(), 0};
    for (int i = 0; i < 25; ++i) g.graph.steel_prices[i] = -i * 1000003;
    // Each odd float in each float row, so that every row meets every form.
    std::vector<float*> rows;
    for (const SavedField& f : kSavedFields)
        if (f.type == SavedType::F32) rows.push_back(static_cast<float*>(saved_field_address(f, g.refs())));
    for (size_t shift = 0; shift < std::size(odd_floats); ++shift) {
        for (size_t i = 0; i < rows.size(); ++i) *rows[i] = odd_floats[(i + shift) % std::size(odd_floats)];
        expect_plain_texts(g.refs(), file, record, "odd floats, shift " + std::to_string(shift));
    }
    // Many floats of every size: the kept texts must never answer for a
    // float of other bits.
    std::mt19937 rng(5);
    for (int round = 0; round < 400; ++round) {
        for (float* v : rows) {
            const uint32_t bits = rng();
            std::memcpy(v, &bits, sizeof bits);
        }
        if (round % 2 == 0) *rows[0] = static_cast<float>(rng() % 2000) / 8.0f;  // the game's own kind
        expect_plain_texts(g.refs(), file, record, "random floats, round " + std::to_string(round));
        if (HasFailure()) break;
    }
}

// The writers keep the last texts of their lists with the values they came
// from; two games saved in turn on one thread, their histories moving on,
// standing still or changing in place, each get their own lists' texts.
TEST(SaveTexts, KeptListTextsAnswerOnlyForTheirOwnValues) {
    Saved_objects a, b;
    for (int i = 0; i < 25; ++i) {
        a.graph.btc_prices[i] = 100 + i;
        b.graph.btc_prices[i] = 101 + i;  // a's history one month on, but one entry
    }
    b.graph.btc_prices[24] = -7;
    std::string file, record;
    const struct {
        const char* what;
        void (*change)(Saved_objects&, Saved_objects&);
    } steps[] = {
        {"first writes", [](Saved_objects&, Saved_objects&) {}},
        {"unchanged", [](Saved_objects&, Saved_objects&) {}},
        {"a moves on by a month",
         [](Saved_objects& x, Saved_objects&) {
             std::copy(x.graph.btc_prices.begin() + 1, x.graph.btc_prices.end(), x.graph.btc_prices.begin());
             x.graph.btc_prices[24] = 1234567;
         }},
        {"b's middle entry changes", [](Saved_objects&, Saved_objects& y) { y.graph.btc_prices[12] = 0; }},
        {"a lot bought and sold", [](Saved_objects& x, Saved_objects& y) {
             x.log.btc_av_price = {5, 6};
             y.log.btc_av_price = {6, 5};
         }},
        {"a lot list moves on", [](Saved_objects& x, Saved_objects&) { x.log.btc_av_price = {6, 7}; }},
        {"the same length, a new first entry", [](Saved_objects& x, Saved_objects&) { x.log.btc_av_price = {9, 7}; }},
        {"emptied", [](Saved_objects& x, Saved_objects& y) {
             x.log.btc_av_price.clear();
             y.bus.av_revenue = {1};
         }},
    };
    for (const auto& step : steps) {
        step.change(a, b);
        expect_plain_texts(a.refs(), file, record, std::string(step.what) + " (a)");
        expect_plain_texts(b.refs(), file, record, std::string(step.what) + " (b)");
    }
}

// The month's record goes into the store without a copy: the store holds the
// new text, the caller gets the old one's room back; refused, nothing moves.
TEST(SaveTexts, TheStoreTakesTheRecordAndHandsBackTheOld) {
    class Store : public ne::Prefs {
    public:
        bool refuse = false;
        std::vector<std::string> seen;

    protected:
        bool persist_change(const std::string& key, const Value* v) override {
            seen.push_back(key + "=" + (v && std::holds_alternative<std::string>(*v) ? std::get<std::string>(*v) : "?"));
            return !refuse;
        }
    };
    struct Case {
        const char* what;
        void (*before)(Store&);
        bool refuse;
        bool stored;
        const char* held_after;   // what the store holds under the key
        const char* handed_back;  // what the caller's text is afterwards
    };
    const Case cases[] = {
        {"nothing saved yet", [](Store&) {}, false, true, "new", ""},
        {"last month's record", [](Store& s) { s.SetString("Save_string", "old"); }, false, true, "new", "old"},
        {"a number under the key", [](Store& s) { s.SetInt("Save_string", 3); }, false, true, "new", ""},
        {"refused, a record held", [](Store& s) { s.SetString("Save_string", "old"); }, true, false, "old", "new"},
        {"refused, nothing held", [](Store&) {}, true, false, nullptr, "new"},
    };
    for (const Case& c : cases) {
        Store s;
        c.before(s);
        s.refuse = c.refuse;
        s.seen.clear();
        std::string text = "new";
        const uint64_t stamp = s.stamp();
        EXPECT_EQ(s.ExchangeString("Save_string", text), c.stored) << c.what;
        if (c.stored) {
            EXPECT_NE(s.stamp(), stamp) << c.what << ": a stored change takes a new stamp";
        }
        EXPECT_EQ(text, c.handed_back) << c.what;
        if (c.held_after) EXPECT_EQ(s.GetString("Save_string"), c.held_after) << c.what;
        else EXPECT_FALSE(s.HasKey("Save_string")) << c.what;
        EXPECT_EQ(s.seen, std::vector<std::string>{"Save_string=new"}) << c.what << ": the store saw the new text once";
    }
}

// The life history kept beside the save, written straight into its text, is
// the text the JSON library writes for the same tree.
std::string plain_life_history(const LifeHistory& h) {
    using Json = nlohmann::ordered_json;
    Json out;
    out["format"] = "nestegg-life-history";
    out["version"] = 1;
    out["id"] = h.id;
    if (!h.day.empty()) out["day"] = h.day;
    if (!h.seed.empty()) out["seed"] = h.seed;
    if (!h.ended.empty()) out["ended"] = h.ended;
    Json rows = Json::array();
    for (const LifeMonth& m : h.months)
        rows.push_back(Json::array({m.month, m.cash, m.net_worth, m.debt, m.deposit, m.marks, m.business ? 1 : 0}));
    out["months"] = std::move(rows);
    return out.dump(-1, ' ', false, Json::error_handler_t::replace) + "\n";
}

TEST(SaveTexts, LifeHistoryAsTheLibraryWritesIt) {
    const int64_t lo = std::numeric_limits<int64_t>::min(), hi = std::numeric_limits<int64_t>::max();
    struct Case {
        const char* what;
        void (*fill)(LifeHistory&);
    };
    const Case cases[] = {
        {"no months", [](LifeHistory& h) { h.id = "a"; }},
        {"every mark and texts to escape",
         [](LifeHistory& h) {
             h.id = "q\"uote\\back\nline\x01";
             h.day = "2026-12-25";
             h.seed = "caf\xC3\xA9 \xFF broken";  // invalid UTF-8 is replaced
             h.ended = "won";
             h.months = {{0, 0, 0, 0, 0, 0, false}, {1, -5, 9000000000, 1, 2, kMarkAll, true}};
         }},
        {"extreme figures",
         [](LifeHistory& h) {
             h.id = "x";
             h.months = {{std::numeric_limits<int32_t>::max(), lo, hi, lo, hi, kMarkBankruptcy, true}};
         }},
        {"a long life at the cap",
         [](LifeHistory& h) {
             h.id = "long";
             std::mt19937_64 rng(3);
             for (int32_t m = 0; m < 2600; ++m)
                 h.record({m, static_cast<int64_t>(rng()) >> (rng() % 64), static_cast<int64_t>(rng() % 1000000000),
                           static_cast<int64_t>(rng() % 3) * 50000, static_cast<int64_t>(rng() % 100000), 0,
                           rng() % 5 == 0},
                          rng() % 50 == 0 ? uint32_t{kMarkBankruptcy} : 0u);
         }},
    };
    for (const Case& c : cases) {
        LifeHistory h;
        c.fill(h);
        EXPECT_EQ(life_history_json(h), plain_life_history(h)) << c.what;
    }
    // The rows' text kept from the last write serves only the months it was
    // written from: a life month by month, its last month written again,
    // another game in between, a shorter life, one cut at the cap.
    LifeHistory a, b;
    a.id = "a";
    b.id = "b";
    for (int32_t m = 0; m < 30; ++m) {
        a.record({m, 1000 - m, 2000 + m, m % 4 == 0 ? 10 : 0, 5, 0, m > 10});
        EXPECT_EQ(life_history_json(a), plain_life_history(a)) << "month " << m;
        if (m % 7 == 0) {
            a.record({m, 999999, 1, 0, 0, 0, false});  // the same month again replaces it
            EXPECT_EQ(life_history_json(a), plain_life_history(a)) << "month " << m << " again";
        }
        b.record({m, 1000 - m, 2000 + m, 0, 5, 0, m > 10});  // a's figures but for the debt
        EXPECT_EQ(life_history_json(b), plain_life_history(b)) << "the other game, month " << m;
    }
    a.months.resize(3);
    EXPECT_EQ(life_history_json(a), plain_life_history(a)) << "a shorter life";
    LifeHistory c;
    c.id = "c";
    for (int32_t m = 0; m < static_cast<int32_t>(kLifeMonthsCap) + 3; ++m) {
        c.record({m, m, m, 0, 0, 0, false});
        if (m >= static_cast<int32_t>(kLifeMonthsCap) - 1) {
            EXPECT_EQ(life_history_json(c), plain_life_history(c)) << m;
        }
    }
}

// Played by the lab's policies, which buy, sell, borrow, lend and run a
// business: lists grow and shrink and every kind of value moves.
class SaveTextsOfAGame : public GameFixture, public ::testing::WithParamInterface<const char*> {};

TEST_P(SaveTextsOfAGame, EveryMonthAsThePlainForms) {
    GameplayScreen& g = start();
    lab::Player p(g);
    auto policy = lab::make_strategy(GetParam(), 11);
    ASSERT_NE(policy, nullptr);
    std::string file, record;
    for (int m = 0; m < 300 && !g.logic.game_won && !(g.logic.loose && g.logic.loose->shown()); ++m) {
        policy->month(p);
        p.refresh();
        g.logic.NextMove();
        p.frame();
        expect_plain_texts(g.save_refs(), file, record, "month " + std::to_string(m));
        if (HasFailure()) return;
    }
}
INSTANTIATE_TEST_SUITE_P(Policies, SaveTextsOfAGame, ::testing::Values("tycoon", "random", "trader", "gambler"));

}  // namespace
