// Layout of the person window and the person's message boxes.
#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

#include "platform/numfmt.h"
#include "platform/text_memo.h"
#include "screens/gameplay.h"
#include "screens/gameplay_commands.h"
#include "screens/widgets.h"

std::string bar_percent(float fill) {
    float f = fill >= 0.0f ? (fill <= 1.0f ? fill : 1.0f) : 0.0f;  // NaN shows as empty too
    return std::to_string(std::lround(f * 100.0f)) + "%";
}

namespace {

constexpr float kCostWidth = 90;

// A change of a bar in points, with its sign ("+5", "-2.5").
std::string signed_float(float v) { return (v > 0 ? "+" : "") + ne::fmt_float(v); }

// Health and happiness on the top bar at all times, and a message each time
// one of them falls below 30%, saying what raises it.
void build_state_in_view(GameplayScreen& s) {
    Person& p = s.pers;
    auto* health = layout::label(*s.top_bar, "health_top");
    auto* happy = layout::label(*s.top_bar, "happiness_top");
    happy->set_same_line(true);
    auto low = layout::message(*s.messages, "low_state", "low_state_txt");
    struct Watch {
        std::array<bool, 2> warned{};  // said since the bar last stood at 30% or more
        std::array<bool, 2> pending{};  // in the message now
    };
    auto watch = std::make_shared<Watch>();
    s.on_reuse.push_back([watch] { *watch = Watch{}; });
    // One message for both bars when they fall together.
    auto say = [&s, watch, t = low.text] {
        const char* warnings[] = {"ne_low_health", "ne_low_happiness"};
        std::string out;
        for (size_t i = 0; i < 2; ++i)
            if (watch->pending[i]) out += (out.empty() ? "" : "\n") + s.project(warnings[i]);
        t->set_text(out.empty() ? s.project(warnings[0]) : out);
    };
    low.panel->on_shown.push_back(say);
    low.panel->on_hidden.push_back([watch] { watch->pending = {}; });
    s.guides.push_back([&s, &p, health, happy, low, watch, say, texts = std::array<ui::LabelText, 2>()]() mutable {
        const float fills[] = {p.maxhealth != 0 ? p.health / p.maxhealth : 0.0f,
                               p.maxhappy != 0 ? p.happiness / p.maxhappy : 0.0f};
        ui::Label* labels[] = {health, happy};
        const char* names[] = {"ne_top_health", "ne_top_happiness"};
        bool fresh = false;
        const int64_t lang = s.language();
        for (size_t i = 0; i < 2; ++i) {
            const bool is_low = fills[i] < kLowState;
            // A low state is told in words as well as in colour.
            texts[i].set(labels[i], {ui::LabelText::bits(fills[i]), lang}, {}, [&](std::string& out) {
                const std::string pct = bar_percent(fills[i]);
                out.append(s.project(names[i], is_low ? s.project("ne_a11y_low", pct) : pct));
            });
            labels[i]->set_color(is_low ? ui::Color::Red : ui::Color::Black);
            // Not over the end of the game, which says it all.
            if (is_low && !watch->warned[i] && fills[i] > 0.0f) {
                watch->warned[i] = true;
                watch->pending[i] = true;
                fresh = true;
            } else if (!is_low) {
                watch->warned[i] = false;
            }
        }
        if (!fresh) return;
        say();
        low.panel->Show();
    });
}

}  // namespace

void build_person_panels(GameplayScreen& s) {
    Person& p = s.pers;
    Person_table_control& pt = s.pers_table;

    // A new game's character starts healthy and happy; a loaded game then
    // overwrites both.
    p.health = 100;
    p.happiness = 100;

    auto* win = layout::window(*s.windows, "person_window", "Close_pers_btn");
    s.lang.add_label("Close_pers_btn", win->find_as<ui::Label>("Close_pers_btn"));
    win->set_title(s.text.name_person);
    win->on_shown.push_back([&pt] { pt.OnShow(); });

    s.help_txt.person_help = layout::help(*win, "person_help");

    // The running age sits on the top bar beside the date; the window has its own line.
    p.age_sum_text = layout::label(*s.top_bar, "age_sum_text");
    p.age_num_text = layout::label(*s.top_bar, "age_num_text");
    p.age_num_text->set_same_line(true);
    p.age_show = layout::label(*win, "age_show");
    // Each bar is marked by a drawn symbol and followed by its percentage;
    // its name for assistive technology is given with the others' (gameplay_access.cpp).
    struct Bar {
        const char* icon_name;
        ui::Icon icon;
        const char* bar_name;
        const char* percent_name;
        ui::FillBar** field;
    } bars[] = {
        {"health_icon", ui::Icon::Heart, "health_bar", "health_percent", &p.health_bar},
        {"happiness_icon", ui::Icon::Smile, "happiness_bar", "happiness_percent", &p.happiness_bar},
    };
    for (const Bar& b : bars) {
        win->add<ui::Image>(b.icon_name, b.icon);
        auto* bar = win->add<ui::FillBar>(b.bar_name);
        bar->set_same_line(true);

        auto* percent = layout::label(*win, b.percent_name, bar_percent(0));
        percent->set_same_line(true);
        *b.field = bar;
        // The percentage follows the bar, whoever set it.
        s.add_steps(nullptr, [&s, bar, percent, text = ui::LabelText()]() mutable {
            const float fill = bar->fill();
            // Low, it says so in words too.
            text.set(percent, {ui::LabelText::bits(fill), s.language()}, {}, [&](std::string& out) {
                const std::string pct = bar_percent(fill);
                out.append(fill < kLowState ? s.project("ne_a11y_low", pct) : pct);
            });
        });
    }

    build_state_in_view(s);

    s.lang.add_label("Expences", layout::label(*win, "Expences"));
    std::vector<ui::Label*> effects;
    // The four categories: a caption, down and up arrows and the cost.
    struct Category {
        const char* caption;
        const char* key;
        const char* cost_name;
        ui::Label** cost;
        void (Person::*down)();
        void (Person::*up)();
    } cats[] = {
        {"Food", "food", "food_costs", &p.food_costs, &Person::Food_spending_down, &Person::Food_spending_up},
        {"Healthcare", "healthcare", "health_costs", &p.health_costs, &Person::Healthcare_spending_Down, &Person::Healthcare_spending_Up},
        {"Housing", "housing", "housing_costs", &p.housing_costs, &Person::Housing_spending_Down, &Person::Housing_spending_Up},
        {"Leisure", "leisure", "leisure_costs", &p.leisure_costs, &Person::Leisure_spendings_Down, &Person::Leisure_spendings_Up},
    };
    for (const Category& c : cats) {
        s.lang.add_label(c.caption, layout::label(*win, c.caption));
        std::string k = c.key;
        const int64_t category = &c - cats;
        auto* dn = layout::button(*win, k + "_down_btn", k + "_down_txt", [&s, &p, category] { issue_command(s, {ne::CommandKind::spending, category, std::max(0, spending_level(p, category) - 1)}); }, "<");
        dn->set_same_line(true);
        auto* cost = layout::label(*win, c.cost_name);
        cost->set_same_line(true);
        *c.cost = cost;
        // A fixed width, so the arrows stay put as the amount widens.
        cost->set_width(kCostWidth);
        auto* upb = layout::button(*win, k + "_up_btn", k + "_up_txt", [&s, &p, category] { issue_command(s, {ne::CommandKind::spending, category, std::min(4, spending_level(p, category) + 1)}); }, ">");
        upb->set_same_line(true);
        auto* effect = layout::label(*win, k + "_effect");
        effect->set_same_line(true);
        effects.push_back(effect);
    }
    s.lang.add_label("Total", layout::label(*win, "Total"));
    p.total_costs = layout::label(*win, "total_costs");
    p.total_costs->set_same_line(true);
    auto* monthly = layout::label(*win, "month_change");
    // Beside each level what it adds to its bar each month, and below the
    // total what the bars do in all, after the monthly fall.
    s.guides.push_back([&s, &p, effects, monthly] {
        if (!monthly->visible()) return;
        auto at = [](const std::array<float, 5>& a, int32_t level) { return a[static_cast<size_t>(std::clamp(level, 0, 4))]; };
        const float adds[] = {at(p.food_increase, p.food_count), at(p.healthcare_increase, p.healthcare_count),
                              at(p.housing_increase, p.housing_count), at(p.leisure_increase, p.leisure_count)};
        for (size_t i = 0; i < effects.size() && i < 4; ++i)
            effects[i]->set_text(s.project(i < 2 ? "ne_effect_health" : "ne_effect_happiness", signed_float(adds[i])));
        monthly->set_text(s.project("ne_month_change", {{"health", signed_float(adds[0] + adds[1] - p.health_drop)},
                                                        {"happiness", signed_float(adds[2] + adds[3] - p.happiness_drop)}}));
    });

    p.salary_display = layout::label(*win, "salary_display");
    p.job_display = layout::label(*win, "job_display");
    auto* work = layout::button(*win, "work_button", "Get_Job", [&s] { issue_command(s, {ne::CommandKind::find_job}); });
    s.lang.add_label("Get_Job", work->caption());
    p.work_button = work;
    // Quitting gives up the salary and a job is found again only by luck:
    // it asks first, as a sale of the business does.
    auto quit_ask = layout::message(*s.messages, "quit_job_ask", "quit_job_ask_txt", "quit_job_keep",
                                    s.project("ne_cancel"));
    quit_ask.panel->on_shown.push_back([&s, &p, t = quit_ask.text] {
        t->set_text(s.project("ne_quit_job_ask", ne::fmt_group0(p.position_salary())));
    });
    auto* quit_confirm = layout::button(*quit_ask.panel, "quit_job_confirm", "Quit_btn", [&s, a = quit_ask.panel] {
        a->Hide();
        issue_command(s, {ne::CommandKind::quit_job});
    });
    quit_confirm->set_same_line(true);
    quit_ask.close->set_role(ui::Role::None);  // both answers on one line, staying first
    s.lang.add_label("Quit_btn", quit_confirm->caption());
    auto* quit = layout::button(*win, "quit_button", "Quit_btn", [a = quit_ask.panel] { a->Show(); });
    s.lang.add_label("Quit_btn", quit->caption());
    quit->Hide();
    p.quit_button = quit;

    // The person's messages.
    auto msg = [&](const char* name, const char* text_label, const std::string& close_label = {}) {
        auto m = layout::message(*s.messages, name, text_label, close_label);
        s.lang.add_label(text_label, m.text);
        return m;
    };
    p.job_found = msg("job_found", "Msg_jobfound").panel;
    p.job_not_found = msg("job_not_found", "Msg_jobnotfound").panel;
    p.next_try = msg("next_try", "job_next_try").panel;
    p.business_open = msg("business_open", "Msg_isbusiness").panel;
    auto grow = msg("Grow_tbl", "grow_msg", "grow_tbl_close_btn");
    s.lang.add_label("grow_tbl_close_btn", grow.close->caption());
    p.Grow_tbl = grow.panel;
    // The ends of the game: their one control leads back to the title screen.
    auto depr = msg("Depression_message", "Msg_depression", "return_to_menu_depr");
    depr.close->on_click.push_back([&s] { s.start.Goto_Menu(); });
    s.lang.add_label("return_to_menu_depr", depr.close->caption());
    p.Depression_message = depr.panel;
    auto ill = msg("Disease_message", "Msg_illnes", "return_to_menu_disease");
    ill.close->on_click.push_back([&s] { s.start.Goto_Menu(); });
    s.lang.add_label("return_to_menu_disease", ill.close->caption());
    p.Disease_message = ill.panel;
    if (s.bus.no_money) p.no_money = s.bus.no_money;

    auto* menu_btn = layout::opener(*s.main_menu, "person_btn", "name_person", win);
    s.lang.add_label("name_person", menu_btn->caption());
}
