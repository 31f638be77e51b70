/*
 * Runs the character's month: spending levels set the cost and the gains in health and happiness,
 * and a job pays a salary and leads to promotion. The level buttons change one count and call
 * Change_Spendings, which refreshes the labels and total_spent; Next_Move later charges that
 * stored total. Job runs from Next_Move while the character is employed, and Goto_job and Quit_Job
 * switch that state.
 */
#include "person/person.h"

#include <algorithm>

#include "business/business.h"
#include "core/logic.h"
#include "lang/text_manager.h"
#include "platform/numfmt.h"
#include "platform/random.h"
#include "platform/safe_math.h"

namespace {

void set(ui::Label* l, std::string t) {
    if (l) l->set_text(std::move(t));
}
void show(ui::Widget* w) {
    if (w) w->Show();
}
void hide(ui::Widget* w) {
    if (w) w->Hide();
}

// A damaged save may carry any number; the tables only have levels 0..4.
size_t level_index(int32_t level) { return static_cast<size_t>(std::clamp(level, 0, 4)); }

constexpr int32_t kTopPosition = 5;

}  // namespace

Person::Person() {
    food_expences = {500, 2000, 4000, 12000, 20000};
    food_increase = {5, 10, 15, 20, 25};
    healthcare_expenses = {0, 350, 3500, 15000, 40000};
    healthcare_increase = {0, 10, 15, 20, 25};
    housing_expenses = {1250, 4500, 9500, 45000, 250000};
    housing_increase = {5, 15, 20, 25, 30};
    leisure_expenses = {0, 600, 1500, 3200, 25000};
    leisure_increase = {0, 5, 10, 15, 20};
    salary = {{0, 2500}, {1, 5500}, {2, 12000}, {3, 20000}, {4, 35000}, {5, 55000}};
    promotion_level = {{0, 12}, {1, 24}, {2, 36}, {3, 48}, {4, 60}};
}

int32_t Person::position_salary() const {
    auto it = salary.find(std::clamp(position_count, 0, kTopPosition));
    return it == salary.end() ? 0 : it->second;
}

const std::string& Person::position_title(const Text_manager& t) const {
    return t.positions[static_cast<size_t>(std::clamp(position_count, 0, kTopPosition))];
}

void Person::Start() {
    Change_Bars();
    if (log == nullptr && bus) log = bus->log;
    Change_Spendings();
    if (text) set(age_sum_text, text->age);
    age_text_.set(age_num_text, age, ne::fmt_plain);
}

void Person::Change_Bars() {
    // A zero maximum can only come from a damaged save; show an empty bar then.
    if (health_bar) health_bar->set_fill(maxhealth != 0 ? health / maxhealth : 0.0f);
    if (happiness_bar) happiness_bar->set_fill(maxhappy != 0 ? happiness / maxhappy : 0.0f);
}

void Person::Change_Spendings() {
    float food = food_expences[level_index(food_count)];
    float care = healthcare_expenses[level_index(healthcare_count)];
    float house = housing_expenses[level_index(housing_count)];
    float fun = leisure_expenses[level_index(leisure_count)];
    set(food_costs, ne::fmt_group0(ne::trunc_i64(food)));
    set(health_costs, ne::fmt_group0(ne::trunc_i64(care)));
    set(housing_costs, ne::fmt_group0(ne::trunc_i64(house)));
    set(leisure_costs, ne::fmt_group0(ne::trunc_i64(fun)));
    float sum = food;
    sum += care;
    sum += house;
    sum += fun;
    // At the lowest levels the sum is 500 + 0 + 1250 + 0 = 1750. Next_Move charges this stored
    // number, so a change of level has to be followed by a call to this method.
    total_spent = ne::trunc_i32(sum);
    std::string total = ne::fmt_group(-static_cast<int64_t>(total_spent));
    set(total_costs, total);
    set(expences_show, total);
}

namespace {
void level_up(int32_t& level) {
    // With the bound at 3 the last step is 3 to 4, the end of the five-entry tables; at 4 nothing
    // changes.
    if (level <= 3) level += 1;
}
void level_down(int32_t& level) {
    if (level >= 1) level -= 1;
}
}  // namespace

void Person::Food_spending_up() {
    level_up(food_count);
    Change_Spendings();
}
void Person::Food_spending_down() {
    level_down(food_count);
    Change_Spendings();
}
void Person::Healthcare_spending_Up() {
    level_up(healthcare_count);
    Change_Spendings();
}
void Person::Healthcare_spending_Down() {
    level_down(healthcare_count);
    Change_Spendings();
}
void Person::Housing_spending_Up() {
    level_up(housing_count);
    Change_Spendings();
}
void Person::Housing_spending_Down() {
    level_down(housing_count);
    Change_Spendings();
}
void Person::Leisure_spendings_Up() {
    level_up(leisure_count);
    Change_Spendings();
}
void Person::Leisure_spendings_Down() {
    level_down(leisure_count);
    Change_Spendings();
}

void Person::Next_Move() {
    health_increase = food_increase[level_index(food_count)] + healthcare_increase[level_index(healthcare_count)];
    happiness_increase = housing_increase[level_index(housing_count)] + leisure_increase[level_index(leisure_count)];
    // With food and healthcare at level 0 the gain is 5 + 0 against a drop of 10, so health falls
    // from 100 to 95. Only the upper end is capped: a value below zero stays and has to be earned
    // back.
    health = health + (health_increase - health_drop);
    if (health > maxhealth) health = maxhealth;
    happiness = happiness + (happiness_increase - happiness_drop);
    if (happiness > maxhappy) happiness = maxhappy;
    Change_Bars();
    if (job) Job();
    else if (log) log->salary_show = 0;
    if (log) log->gold = ne::sat_sub(log->gold, total_spent);
    job_tried = false;
    // Written as a negated comparison so that NaN, which fails every ordering test, also brings up
    // the message.
    if (!(happiness > 0)) show(Depression_message);
    if (!(health > 0)) show(Disease_message);
    age_text_.set(age_num_text, age, ne::fmt_plain);
}

void Person::Job() {
    // Read before any promotion below, so the month that brings a promotion still pays the old
    // salary.
    int32_t pay = position_salary();
    if (log) {
        log->gold = ne::sat_add(log->gold, pay);
        log->salary_show = pay;
    }
    job_exp = ne::sat_add32(job_exp, 1);
    if (position_count <= 4) {
        auto need = promotion_level.find(std::clamp(position_count, 0, 4));
        // The count must exceed the need: position 0 needs 12, so the 13th paid month promotes.
        // The counter then restarts, and the last step leads from position 4 to 5.
        if (need != promotion_level.end() && job_exp > need->second) {
            job_exp = 0;
            position_count += 1;
            if (text) set(salary_display, text->salary + ne::fmt_group(position_salary()));
            Set_Job_Name();
        }
    }
}

void Person::Goto_job() {
    // Returning here leaves job_tried alone, so being turned away for an open business does not
    // use up the month's attempt.
    if (bus && bus->business_open) {
        show(business_open);
        return;
    }
    if (job_tried) {
        show(next_try);
    } else if (random && random->value() > 0.4f) {
        job = true;
        if (text) set(salary_display, text->salary + ne::fmt_group(position_salary()));
        Set_Job_Name();
        hide(work_button);
        show(quit_button);
        show(job_found);
    } else {
        show(job_not_found);
    }
    // Set after success and failure alike; Next_Move clears it. The draw sits behind the job_tried
    // test, so a refused repeat takes nothing from the random sequence.
    job_tried = true;
}

void Person::Quit_Job() {
    // Position and experience are kept, so a later hire resumes at the same rank and salary.
    job = false;
    if (text) {
        set(salary_display, text->salary + "0");
        set(job_display, text->job_pos + text->none);
    }
    show(work_button);
    hide(quit_button);
}

void Person::Set_Job_Name() {
    if (!text) return;
    if (job) {
        set(job_display, text->job_pos + position_title(*text));
    } else {
        set(salary_display, text->salary + "0");
        set(job_display, text->job_pos + text->none);
    }
}

void Person::Grow_Up() {
    age = ne::sat_add32(age, 1);
    if (text) set(age_show, text->age + ne::fmt_plain(age));
    float drop = 0;
    // The monthly drop is replaced, not added to, so from its initial 10 it goes to 20, 30 and 40.
    // Other ages leave through default without showing the panel.
    switch (age) {
        case 25: drop = 20; break;
        case 30: drop = 30; break;
        case 35: drop = 40; break;
        default: return;
    }
    health_drop = drop;
    happiness_drop = drop;
    show(Grow_tbl);
}

void Person::Suicide() { show(Depression_message); }
void Person::Death() { show(Disease_message); }

void Person::Depression_Check() {
    if (!(happiness > 0)) Suicide();
}

void Person::Disease_Check() {
    if (!(health > 0)) Death();
}
