// What assistive technology hears on the game screen: the names of the
// controls whose captions do not say what they do, the texts told as they
// come (receipts, the month's line, a spending change), the credit rating in
// words. All of it in the game's language, from the layout; renderers only
// carry it.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/assets.h"
#include "platform/numfmt.h"
#include "platform/presentation.h"
#include "screens/gameplay.h"
#include "screens/widgets.h"

namespace {

void name(ui::Widget& root, const char* widget, const std::string& access) {
    if (ui::Widget* w = root.find(widget)) w->set_access_name(access);
}

// The bar's figure with its low state in words, as the top bar and the
// person window write it.
std::string percent_words(GameplayScreen& s, float fill) {
    const std::string pct = bar_percent(fill);
    return fill < kLowState ? s.project("ne_a11y_low", pct) : pct;
}

}  // namespace

void build_access(GameplayScreen& s) {
    ui::Widget& root = s.root();
    Logic& L = s.logic;
    Person& p = s.pers;
    Banking& b = s.bank;

    // Sliders are named for what they choose; their amount is told apart.
    name(root, "Buy_Slider", s.project("ne_a11y_quantity"));
    name(root, "Sell_Slider", s.project("ne_a11y_quantity"));
    name(root, "Take_slider", s.project("ne_a11y_loan_amount"));
    name(root, "lend", s.project("ne_a11y_deposit_amount"));
    name(root, "repay", s.project("ne_a11y_repay_amount"));
    name(root, "health_bar", s.project("ne_a11y_health"));
    name(root, "happiness_bar", s.project("ne_a11y_happiness"));

    // A trade's or a repayment's answer is told as it comes.
    for (const char* answer : {"buy_answer", "sell_answer", "repay_answer"})
        if (ui::Widget* w = root.find(answer)) w->set_announce(true);

    // The spending arrows: which kind each one raises or lowers.
    struct Kind {
        const char* caption;
        const char* key;
    };
    const Kind kinds[] = {{"Food", "food"}, {"Healthcare", "healthcare"}, {"Housing", "housing"}, {"Leisure", "leisure"}};
    for (const Kind& k : kinds) {
        const std::string* caption = s.text.find(k.caption);
        const std::string what = caption != nullptr ? *caption : std::string(k.caption);
        name(root, (std::string(k.key) + "_down_btn").c_str(), s.project("ne_a11y_spend_down", what));
        name(root, (std::string(k.key) + "_up_btn").c_str(), s.project("ne_a11y_spend_up", what));
    }

    // One text for assistive technology alone, never drawn: the month's line
    // after each month, and what a spending change does.
    auto* said = layout::label(*s.top_bar, "spoken_line");
    said->set_role(ui::Role::Spoken);
    said->set_announce(true);
    said->Hide();
    struct Seen {
        int32_t year = 0, mon = -1;
        std::array<int32_t, 4> levels{};
        bool started = false;
    };
    auto seen = std::make_shared<Seen>();
    s.on_reuse.push_back([seen] { *seen = Seen{}; });
    ui::Label* costs[] = {p.food_costs, p.health_costs, p.housing_costs, p.leisure_costs};
    ui::Widget* effects[] = {root.find("food_effect"), root.find("healthcare_effect"), root.find("housing_effect"),
                             root.find("leisure_effect")};
    s.guides.push_back([&s, &L, &p, said, seen, kinds, costs, effects] {
        if (!ui::changes_heard()) return;  // the lab's months: nobody to tell
        const std::array<int32_t, 4> levels = {p.food_count, p.healthcare_count, p.housing_count, p.leisure_count};
        if (!seen->started) {
            // What the game starts with is not news.
            seen->started = true;
            seen->year = s.date.year;
            seen->mon = s.date.mon;
            seen->levels = levels;
            return;
        }
        if (s.date.year != seen->year || s.date.mon != seen->mon) {
            seen->year = s.date.year;
            seen->mon = s.date.mon;
            seen->levels = levels;
            const size_t m = static_cast<size_t>(s.date.mon >= 0 && s.date.mon < 12 ? s.date.mon : 0);
            const std::string date = s.date.months_translated[m] + " " + ne::fmt_plain(s.date.year);
            const float health = p.maxhealth != 0 ? p.health / p.maxhealth : 0.0f;
            const float happy = p.maxhappy != 0 ? p.happiness / p.maxhappy : 0.0f;
            said->set_text(s.project("ne_a11y_month", {{"date", date},
                                                        {"cash", ne::fmt_group0(L.gold)},
                                                        {"health", percent_words(s, health)},
                                                        {"happiness", percent_words(s, happy)}}));
            return;
        }
        for (size_t i = 0; i < 4; ++i) {
            if (levels[i] == seen->levels[i]) continue;
            seen->levels[i] = levels[i];
            const std::string* caption = s.text.find(kinds[i].caption);
            said->set_text(s.project(
                "ne_a11y_spending", {{"kind", caption != nullptr ? *caption : std::string(kinds[i].caption)},
                                     {"cost", costs[i] != nullptr ? costs[i]->text() : std::string()},
                                     {"effect", effects[i] != nullptr ? ui::text_of(effects[i]) : std::string()}}));
        }
    });

    // The cash figure says what it is.
    auto* cash = L.gold_disp;
    s.guides.push_back([&s, &L, cash, last = INT64_MIN, lang = -1]() mutable {
        // (A screen put back as built has lost the name: it is given again.)
        if (!ui::changes_heard()) return;
        if (cash == nullptr || (L.gold == last && s.language() == lang && !cash->access_name().empty())) return;
        last = L.gold;
        lang = s.language();
        cash->set_access_name(s.project("ne_a11y_cash", ne::fmt_group0(L.gold)));
    });

    // The credit rating in words, beside its stars.
    if (b.star_container != nullptr)
        s.guides.push_back([&s, &b, stars = b.star_container, last = -1]() mutable {
            if (b.rating == last && !stars->access_name().empty()) return;
            last = b.rating;
            stars->set_access_name(s.project("ne_a11y_rating", {{"level", ne::fmt_plain(b.rating + 1)}, {"top", "5"}}));
        });

    // Help controls say whose help they open, once the first frame has bound
    // the titles (a new language builds the screen anew). Which panel each
    // one explains is the layout's: found once, here, and named in each game.
    struct Helped {
        ui::Widget* control;
        const ui::Widget* panel;
    };
    std::vector<Helped> helps;
    auto walk = [&helps](auto& self, ui::Widget& w, const ui::Widget* panel) -> void {
        if (w.kind() == ui::Kind::Panel && ui::place_of(w) != ui::Place::Inline) panel = &w;
        if (w.kind() == ui::Kind::Button && w.role() == ui::Role::HelpButton && panel != nullptr)
            helps.push_back({&w, panel});
        for (auto& c : w.children()) self(self, *c, panel);
    };
    walk(walk, root, nullptr);
    auto named = std::make_shared<bool>(false);
    s.on_reuse.push_back([named] { *named = false; });
    s.guides.push_back([&s, named, helps = std::move(helps)] {
        if (*named) return;
        *named = true;
        for (const Helped& h : helps) {
            const std::string title = ui::panel_title(*h.panel);
            if (!title.empty()) h.control->set_access_name(s.project("ne_a11y_help_of", title));
        }
    });
}
